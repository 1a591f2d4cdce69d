/*
 * Turns a string into letters and works out where the particles that draw them belong.
 * ForEachTarget walks the filled slots and has ParticleTarget place each particle, using the
 * spacing from SlotPitch and LetterAdvance; Targets gathers that walk into a vector reserved by
 * ParticleCount. The methods only read what the constructor stored.
 */
#include "intro/word.h"

#include <algorithm>
#include <utility>

namespace intro {

using platform::Vec3;

Word::Word(Vec3 location, int verticalParticleSlotsPerLetter, int horizontalParticleSlotsPerLetter,
           int horizontalParticlesPerSlot, int verticalParticlesPerSlot, int slotPadding,
           float particlePadding, std::string code)
    : location(location),
      verticalParticleSlotsPerLetter(verticalParticleSlotsPerLetter),
      horizontalParticleSlotsPerLetter(horizontalParticleSlotsPerLetter),
      horizontalParticlesPerSlot(horizontalParticlesPerSlot),
      verticalParticlesPerSlot(verticalParticlesPerSlot),
      slotPadding(static_cast<float>(slotPadding)),
      particlePadding(particlePadding),
      code(std::move(code)) {
    letters.reserve(this->code.size());
    // Reads the member through `this->`, because the parameter of the same name has already been
    // moved from.
    for (char c : this->code) letters.emplace_back(c);
}

int Word::ParticleCount() const {
    int count = 0;
    for (const Letter& l : letters)
        count += horizontalParticlesPerSlot * verticalParticlesPerSlot * l.OccupiedSlotsCount();
    return count;
}

float Word::SlotPitch() const {
    return slotPadding + std::max(0.0f, particlePadding - 1.0f);
}

float Word::LetterAdvance() const {
    // The extra column is the gap between letters: at pitch 2.3, column 4 sits at 9.2 and the next
    // letter starts at 13.8.
    return SlotPitch() * static_cast<float>(horizontalParticleSlotsPerLetter + 1);
}

Vec3 Word::ParticleTarget(int letterIndex, int row, int column, int v, int h) const {
    const float p = SlotPitch();
    const float a = LetterAdvance();
    Vec3 target = location;
    target += Vec3(1.0f, 0.0f, 0.0f) * (a * static_cast<float>(letterIndex));
    target += Vec3(1.0f, 0.0f, 0.0f) * (p * static_cast<float>(column));
    target -= Vec3(0.0f, 1.0f, 0.0f) * (p * static_cast<float>(row));
    // With the intro's values, letter 1, row 2, column 3, v = 1, h = 1 lies at x = 13.8 + 6.9 +
    // 1.3 = 22.0 and y = -4.6 + 1.3 = -3.3 from the anchor.
    target += Vec3(particlePadding * static_cast<float>(v), particlePadding * static_cast<float>(h),
                   0.0f);
    return target;
}

void Word::ForEachTarget(const std::function<void(Vec3)>& visit) const {
    for (int l = 0; l < Length(); ++l) {
        const Letter::SlotGrid& slots = letters[l].Slots();
        // The bounds come from the glyph grid; the constructor's horizontal slot count changes
        // only the letter spacing.
        for (int r = 0; r < Letter::kRows; ++r)
            for (int c = 0; c < Letter::kColumns; ++c) {
                if (!slots[r][c]) continue;
                for (int v = 0; v < verticalParticlesPerSlot; ++v)
                    for (int h = 0; h < horizontalParticlesPerSlot; ++h)
                        visit(ParticleTarget(l, r, c, v, h));
            }
    }
}

std::vector<Vec3> Word::Targets() const {
    std::vector<Vec3> out;
    out.reserve(static_cast<std::size_t>(ParticleCount()));
    ForEachTarget([&](Vec3 t) { out.push_back(t); });
    return out;
}

}  // namespace intro
