// Which points go to the GPU as sprites, which as quads, and which not at
// all: a sprite's one vertex beside the view may be dropped by a GPU with the
// whole of its disc, so the disc of a point centred beside the view must come
// as a quad.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/point_streams.h"

namespace {

using platform::Vec3;
using platform::detail::PointInstance;
using platform::detail::PointProjection;
using Route = PointProjection::Route;

struct RouteCase {
    const char* name;
    Vec3 at;
    float size;
    Route route;
};

// A camera at the origin looking down -z, 90° of view in a square of 100
// pixels: at depth 10 the view spans -10..10 each way, 5 pixels a unit.
PointProjection squareView() {
    return {glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0)),
            glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f), 100.0f};
}

class PointRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PointRouteTest, GoesWhereItsDiscIsSeen) {
    const RouteCase& c = GetParam();
    const PointInstance point{c.at.x, c.at.y, c.at.z, c.size, {255, 255, 255, 255}};
    EXPECT_EQ(squareView().route(point, 64.0f), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointRouteTest,
    ::testing::Values(RouteCase{"InTheMiddle", {0, 0, -10}, 2.0f, Route::Sprite},
                      RouteCase{"JustInsideTheEdge", {9.9f, 0, -10}, 2.0f, Route::Sprite},
                      // 70 pixels across, more than the largest sprite of 64.
                      RouteCase{"LargerThanTheLargestSprite", {0, 0, -10}, 14.0f, Route::Quad},
                      // Centre 0.5 beyond the right and the top edges, radius 1: half shows.
                      RouteCase{"CentreBesideTheRightEdge", {10.5f, 0, -10}, 2.0f, Route::Quad},
                      RouteCase{"CentreAboveTheTop", {0, 10.5f, -10}, 2.0f, Route::Quad},
                      RouteCase{"WhollyBesideTheView", {11.5f, 0, -10}, 2.0f, Route::None},
                      RouteCase{"BehindTheEye", {0, 0, 10}, 2.0f, Route::None}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

}  // namespace
