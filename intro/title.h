#pragma once
// A group of words that form and scatter together.
//
//   Title title({Word({-19.1f, 15, 0}, 5, 5, 2, 2, 2, 1.3f, "JEX")});
//   title.FormTitle(37.4f, 0.005f, true, false);  // free particles fly to the letters
//   ...
//   title.SpreadTitle(10.0f, 2.49f, 0.001f, false);  // and scatter from there
//
// FormTitle sends one planetesimal of Space::planetesimals to each target of
// the words, in the order of Word::ForEachTarget, the k-th (from 0) after
// k * particleDelay seconds. Sequential selection takes a contiguous block
// from the middle of the list, whatever its particles are doing; random
// selection draws among the free particles, never one twice. When the list
// runs out (too few particles, or too few free ones) the formation stops
// there, with one line in the log; the particles already sent stay sent.
//
// The title remembers every particle it sent, across formations, and
// SpreadTitle scatters all of them in that order.

#include <vector>

#include "intro/word.h"
#include "platform/core/ref.h"

namespace intro {

class Planetesimal;

class Title {
  public:
    // --- Design names: kept as the game's design spells them ---
    explicit Title(std::vector<Word> words);

    const Word& operator[](int index) const { return words.at(index); }
    [[nodiscard]] int Length() const { return static_cast<int>(words.size()); }
    // Four particles per dot with 2 x 2 particles per slot.
    [[nodiscard]] int ParticleCount() const;

    void FormTitle(float time, float particleDelay, bool randomSelection, bool sphericalLerp);
    void SpreadTitle(float range, float time, float delay, bool sphericalLerp);

    // The particles sent so far, in the order they were sent (gone ones read
    // as empty references).
    [[nodiscard]] const std::vector<platform::Ref<Planetesimal>>& planetesimalsUsed() const {
        return planetesimalsUsed_;
    }
    // --- end of design names ---

  private:
    // --- Design names: kept as the game's design spells them ---
    std::vector<Word> words;
    // --- end of design names ---

    std::vector<platform::Ref<Planetesimal>> planetesimalsUsed_;
};

}  // namespace intro
