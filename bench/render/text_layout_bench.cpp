// Laying out texts that are new every frame (a name being typed, a score
// counting up), which miss the layout cache: the glyphs are in the atlas, so
// this is the work of finding each character's face and glyph and placing it.
// Latin text is what the game draws; the mixed text adds characters from the
// fallback face.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/detail/font.h"

namespace platform {
namespace {

void layOut(benchmark::State& state, const std::string& text) {
    detail::FontSystem fonts;
    std::vector<detail::TextQuad> quads;
    int frame = 0;
    for (auto _ : state) {
        fonts.beginFrame();
        quads.clear();
        // A different rectangle each frame: never the last frame's layout.
        const float x = static_cast<float>(frame++ % 64);
        fonts.layout(text, 40, FontStyle::Regular, TextAlign::Center, false, {x, 0, 1000, 100},
                     quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_TextLayoutLatin(benchmark::State& state) {
    layOut(state, "SCORE: 000120   LIVES: 3   Grace Hopper");
}
void BM_TextLayoutMixedScripts(benchmark::State& state) {
    layOut(state, "Zoë Жанна 李小龍 שלום 😀");
}

BENCHMARK(BM_TextLayoutLatin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutMixedScripts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
