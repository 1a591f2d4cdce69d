/*
 * Matches word targets with particles and starts one move per match, each particleDelay later than
 * the one before. FormTitle picks list indices, either drawn at random from the free ones or
 * counting up through a middle block, and records each particle it sends. SpreadTitle walks that
 * record, so it has no effect before a formation has sent something.
 */
#include "intro/title.h"

#include <string>
#include <utility>

#include "intro/planetesimal.h"
#include "intro/space.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace intro {

using platform::Vec3;

Title::Title(std::vector<Word> words) : words(std::move(words)) {}

int Title::ParticleCount() const {
    int count = 0;
    for (const Word& w : words) count += w.ParticleCount();
    return count;
}

void Title::FormTitle(float time, float particleDelay, bool randomSelection, bool sphericalLerp) {
    auto& list = Space::planetesimals;
    const int n = static_cast<int>(list.size());
    const int needed = ParticleCount();
    if (needed == 0) return;

    // Random selection draws without replacement among the particles free now.
    std::vector<int> free;
    if (randomSelection) {
        free.reserve(list.size());
        for (int i = 0; i < n; ++i)
            if (!list[i]->IsAllocated()) free.push_back(i);
    }
    platform::Random* random = n > 0 ? &list.front()->world().random() : nullptr;

    // Centres the block: 100 particles and 40 targets start at index 30. With 10 and 13 it is -1,
    // and a sequential formation sends nothing.
    int b = (n - needed) / 2;
    int ordinal = 0;
    bool stopped = false;
    for (const Word& word : words) {
        word.ForEachTarget([&](Vec3 target) {
            // Returning ends only this target's call, so the flag turns the remaining calls into
            // no-ops.
            if (stopped) return;
            if (randomSelection) {
                if (free.empty()) {
                    stopped = true;
                    return;
                }
                const int pick = random->index(static_cast<int>(free.size()));
                b = free[pick];
                // The last index fills the gap: picking position 0 from {4, 7, 9} leaves {9, 7}.
                free[pick] = free.back();
                free.pop_back();
            } else if (b < 0 || b >= n) {
                stopped = true;
                return;
            }
            Planetesimal& p = *list[b];
            p.MoveTo(target, time, static_cast<float>(ordinal) * particleDelay, sphericalLerp);
            planetesimalsUsed_.emplace_back(&p);
            ++ordinal;
            if (!randomSelection) ++b;
        });
    }
    if (stopped)
        platform::log::warning("Title: " + std::to_string(ordinal) + " of " +
                               std::to_string(needed) + " particles found for \"" +
                               words.front().Code() + "\"; the formation stops there");
}

void Title::SpreadTitle(float range, float time, float delay, bool sphericalLerp) {
    // Gone particles still count in i, so the others keep their delays.
    for (std::size_t i = 0; i < planetesimalsUsed_.size(); ++i) {
        // A particle that went with its scene has nothing left to spread.
        if (Planetesimal* p = planetesimalsUsed_[i].get())
            p->SpreadAround(range, time, static_cast<float>(i) * delay, sphericalLerp);
    }
}

}  // namespace intro
