#pragma once
// One line of particle lettering at a place in the world: its letters and
// where each particle of each dot goes.
//
// The anchor `Location` is the top-left slot of the first letter. Slots sit a
// pitch p = SlotPadding + max(0, ParticlePadding - 1) apart, rows going down
// and columns right; letters advance by p * (HorizontalParticleSlotsPerLetter
// + 1). Each dot is a block of VerticalParticlesPerSlot x
// HorizontalParticlesPerSlot particles ParticlePadding apart, reaching right
// (outer index v, along x) and up (inner index h, along y) from the slot.
// With the intro's values (2, 1.3, 5 columns, 2 x 2) the pitch is 2.3 and a
// letter advances 13.8.

#include <functional>
#include <string>
#include <vector>

#include "intro/letter.h"
#include "platform/core/math.h"

namespace intro {

class Word {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Throws std::out_of_range when `code` holds a character without a glyph.
    Word(platform::Vec3 location, int verticalParticleSlotsPerLetter,
         int horizontalParticleSlotsPerLetter, int horizontalParticlesPerSlot,
         int verticalParticlesPerSlot, int slotPadding, float particlePadding, std::string code);

    platform::Vec3 Location() const { return location; }
    [[nodiscard]] int VerticalParticleSlotsPerLetter() const {
        return verticalParticleSlotsPerLetter;
    }
    [[nodiscard]] int HorizontalParticleSlotsPerLetter() const {
        return horizontalParticleSlotsPerLetter;
    }
    [[nodiscard]] int HorizontalParticlesPerSlot() const { return horizontalParticlesPerSlot; }
    [[nodiscard]] int VerticalParticlesPerSlot() const { return verticalParticlesPerSlot; }
    [[nodiscard]] float SlotPadding() const { return slotPadding; }
    [[nodiscard]] float ParticlePadding() const { return particlePadding; }
    [[nodiscard]] const std::string& Code() const { return code; }

    const Letter& operator[](int index) const { return letters.at(index); }
    [[nodiscard]] int Length() const { return static_cast<int>(letters.size()); }

    // Particles the word needs: one per particle slot of every dot.
    [[nodiscard]] int ParticleCount() const;
    // --- end of design names ---

    // Distance between neighbouring slots, and from one letter to the next.
    [[nodiscard]] float SlotPitch() const;
    [[nodiscard]] float LetterAdvance() const;
    // The target of particle (v, h) of the slot at (row, column) of letter
    // `letterIndex`.
    platform::Vec3 ParticleTarget(int letterIndex, int row, int column, int v, int h) const;
    // Every target in the order a formation fills them: letters in order, rows
    // top to bottom, columns left to right, dots only, v outer and h inner.
    void ForEachTarget(const std::function<void(platform::Vec3)>& visit) const;
    std::vector<platform::Vec3> Targets() const;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::Vec3 location;
    int verticalParticleSlotsPerLetter;
    int horizontalParticleSlotsPerLetter;
    int horizontalParticlesPerSlot;
    int verticalParticlesPerSlot;
    float slotPadding;
    float particlePadding;
    std::string code;
    std::vector<Letter> letters;
    // --- end of design names ---
};

}  // namespace intro
