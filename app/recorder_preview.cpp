#include "app/recorder_preview.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace app {

platform::UiImage& addRecorderPreview(platform::World& world, std::pair<int, int> recordSize) {
    // The element is as large as a recorded frame, in this canvas's pixels:
    // a canvas 1 / kPreviewWidthShare frames wide (and so low that its width
    // decides its scale) shows it at that share of the window's width.
    const platform::Vec2 frame{static_cast<float>(std::max(1, recordSize.first)),
                               static_cast<float>(std::max(1, recordSize.second))};
    platform::GameObject& canvasObject = world.createObject("Recorder Preview");
    auto& canvas = canvasObject.addComponent<platform::Canvas>();
    canvas.sortOrder = 1000;
    canvas.fitLetterbox = false;
    canvas.referenceWidth = frame.x / kPreviewWidthShare;
    canvas.referenceHeight = 1.0f;
    platform::GameObject& previewObject = world.createObject("Preview", &canvasObject);
    auto& layout = previewObject.addComponent<platform::RectTransform>();
    layout.place({0.0f, 0.0f}, {0.0f, 0.0f}, frame);
    layout.pivot = {0.0f, 0.0f};
    auto& preview = previewObject.addComponent<platform::UiImage>(platform::Rgba{0, 0, 0, 0});
    preview.blocksPointer = false;
    return preview;
}

}  // namespace app
