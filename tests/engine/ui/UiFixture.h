#pragma once
// A live engine with the UI and input systems, and builders for canvases and
// widgets laid out in code.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

namespace cf::test {

struct UiFixture : testing::Test {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    Engine engine;
    UiSystem& ui = UiSystem::install(engine);
    Input& input = InputSystem::find(engine)->input();

    UiFixture() {
        registerUiComponents();
        Log::resetOnce();
        Log::addSink(log);
    }
    ~UiFixture() override { Log::removeSink(log); }

    /// A screen-filling canvas scaled from 1280 x 720.
    GameObject* canvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = engine.createObject(name);
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        o->addComponent<CanvasScaler>()->setScaleWithScreenSize({1280, 720});
        o->addComponent<RectTransform>();
        return o;
    }
    /// A centred widget of `size` canvas units at `pos` from its parent's centre, with an Image.
    GameObject* widget(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = engine.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        o->addComponent<Image>();
        return o;
    }
    Button* button(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks = nullptr) {
        auto* b = widget(parent, name, pos, size)->addComponent<Button>();
        if (clicks) b->onClick.subscribe([clicks] { ++*clicks; });
        return b;
    }

    void frame() { engine.frame(1.0 / 60); }
    /// Press and release at `p` (pixels) between two frames, then one frame.
    void tap(Vec2 p) {
        input.pressPointer(p);
        input.releasePointer();
        frame();
    }
    void pressAt(Vec2 p) {
        input.pressPointer(p);
        frame();
    }
    void dragTo(Vec2 p) {
        input.movePointer(p);
        frame();
    }
    void release() {
        input.releasePointer();
        frame();
    }
};

}  // namespace cf::test
