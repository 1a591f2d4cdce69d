#include "app/scenes/menu/music_object.h"

#include "app/scenes/menu/made_looks.h"
#include "frontend/dont_detroy_music.h"
#include "frontend/music_volume.h"
#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"

namespace app {

frontend::AudioManager& buildMusicObject(platform::World& world) {
    // Back in the menu the music of an earlier scene plays on and this copy
    // removes itself at once: it need not compose the playlist.
    const frontend::AudioManager* earlier = livePlayer(world);
    const bool playingAlready = earlier && earlier->gameObject().keptAcrossSceneLoads();
    platform::GameObject& o = world.createObject("Music");
    o.setTag(game::tag::kMusic);
    o.addComponent<platform::AudioSource>();
    auto& player = o.addComponent<frontend::AudioManager>();
    if (!playingAlready) player.musicClips = made_looks::musicPlaylist(world);
    // Not under a canvas: the sound panel draws what they hold.
    player.clipTitleText = &world.createObject("ClipTitle", &o).addComponent<platform::TextLabel>();
    player.clipTimeText = &world.createObject("ClipTime", &o).addComponent<platform::TextLabel>();
    platform::GameObject& muted = world.createObject("MuteImage", &o);
    muted.setActive(false);
    player.muteImage = &muted;
    o.addComponent<frontend::MusicVolume>();
    o.addComponent<frontend::DontDetroyMusic>();
    return player;
}

frontend::AudioManager* livePlayer(const platform::World& world) {
    frontend::AudioManager* any = nullptr;
    for (platform::GameObject* o : world.findActiveWithTag(game::tag::kMusic)) {
        auto* player = o->getComponent<frontend::AudioManager>();
        if (!player) continue;
        if (o->keptAcrossSceneLoads()) return player;
        any = player;
    }
    return any;
}

}  // namespace app
