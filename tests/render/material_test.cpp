// Material properties: a read of a property never set gives its fallback and
// says so once, so that a misspelt name shows in the log.

#include "platform/render/material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

using namespace platform;

namespace {

long countContaining(const log::Capture& capture, const std::string& text) {
    return std::count_if(capture.lines().begin(), capture.lines().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(Material, AReadOfAPropertyNeverSetGivesTheFallbackAndLogsOnce) {
    log::setQuiet(true);
    log::Capture capture;
    Material sky = defaultSkyMaterial();
    EXPECT_EQ(sky.getFloat(shader_property::sky::kRotation, -1.0f), 0.0f);
    EXPECT_EQ(capture.lines().size(), 0u) << "a property that is set reads quietly";

    EXPECT_EQ(sky.getFloat("_Rotatoin", -1.0f), -1.0f);
    EXPECT_EQ(sky.getFloat("_Rotatoin", -2.0f), -2.0f);
    EXPECT_EQ(sky.getColor("_TopColour", Rgba{1, 0, 0, 1}).r, 1.0f);
    EXPECT_EQ(sky.getTexture("_MainTexture").index(), 0u);
    EXPECT_EQ(countContaining(capture, "\"_Rotatoin\""), 1);
    EXPECT_EQ(countContaining(capture, "\"_TopColour\""), 1);
    EXPECT_EQ(countContaining(capture, "\"_MainTexture\""), 1);
    EXPECT_EQ(countContaining(capture, "Skybox/Gradient"), 3);

    // A material without a main texture draws its tint alone: no miss.
    EXPECT_EQ(Material().mainTexture().index(), 0u);
    EXPECT_EQ(capture.lines().size(), 3u);
    log::setQuiet(false);
}

}  // namespace
