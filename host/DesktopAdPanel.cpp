/*
 * Runs a timed overlay through one cycle: show stores the callback and the time left, update
 * subtracts unscaled frame time, and finish hides the overlay and runs the callback. build comes
 * first, since it creates the canvas and the texts the other methods write to. The language
 * preference is read again at each countdown refresh, so a change reaches a countdown already
 * running.
 */
#include "host/DesktopAdPanel.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cf {

void DesktopAdPanel::describe(Fields& f) {
    f("screen", screen);
    f("title", title);
    f("countdown", countdown);
}

namespace {

// The box height follows the font size (30 gives 48 units), and a line wider than 1000 units
// overflows instead of wrapping. Raycasts are off so the text does not intercept presses meant for
// the overlay.
Text* label(Engine& engine, GameObject& parent, const char* name, Vec2 position, int size, bool bold) {
    GameObject* o = engine.createObject(name, &parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = {1000.f, float(size) * 1.6f};
    Text* t = o->addComponent<Text>();
    t->fontSize = size;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->color = Color{1.f, 1.f, 1.f, 1.f};
    t->raycastTarget = false;
    return t;
}

// The game's language choice ("Rus" = 1: Russian), read where the game keeps it.
bool russian(Engine& engine) { return engine.prefs().getInt("Rus") == 1; }

// Matches the exact English text; a heading without an entry here is shown untranslated.
std::string inRussian(const std::string& heading) {
    if (heading == "Advertisement") return "Реклама";
    if (heading == "Rewarded video") return "Видео за награду";
    return heading;
}

}  // namespace

DesktopAdPanel* DesktopAdPanel::build(Engine& engine, int sortingOrder) {
    GameObject* root = engine.createObject("DesktopHostAd");
    engine.dontDestroyOnLoad(*root);
    root->addComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setScaleWithScreenSize({1280.f, 720.f}, 0.5f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;  // the whole panel fits any window shape
    auto* panel = root->addComponent<DesktopAdPanel>();

    GameObject* screen = engine.createObject("Screen", root);
    auto* rt = screen->addComponent<RectTransform>();
    // Opposite corner anchors with a zero size delta stretch the overlay over the whole canvas.
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->sizeDelta = {0.f, 0.f};
    auto* overlay = screen->addComponent<Image>();
    overlay->color = Color{0.03f, 0.03f, 0.06f, 0.94f};
    overlay->raycastTarget = true;  // the advertisement takes every press
    panel->screen = screen;
    panel->title = label(engine, *screen, "Title", {0.f, 70.f}, 48, true);
    panel->countdown = label(engine, *screen, "Countdown", {0.f, -30.f}, 30, false);
    panel->note = label(engine, *screen, "Note", {0.f, -300.f}, 18, false);
    panel->note->text = "simulated advertisement";
    // Only the child is hidden; the root carrying this component stays active.
    screen->setActive(false);
    return panel;
}

void DesktopAdPanel::show(const std::string& heading, double seconds, bool rewarded, std::function<void()> done) {
    m_done = std::move(done);
    m_rewarded = rewarded;
    m_remaining = seconds;
    m_showing = true;
    const bool ru = russian(engine());
    if (title) title->text = ru ? inRussian(heading) : heading;
    if (note) note->text = ru ? "имитация рекламы" : "simulated advertisement";
    if (screen) screen->setActive(true);
    if (seconds <= 0.0) {
        finish();
        return;
    }
    refreshCountdown();
}

void DesktopAdPanel::update() {
    if (!m_showing) return;
    m_remaining -= engine().time().unscaledDeltaTime();
    // The tolerance absorbs rounding from repeated subtraction, so a tiny remainder does not cost
    // another frame.
    if (m_remaining <= 1e-9) {
        finish();
        return;
    }
    refreshCountdown();
}

void DesktopAdPanel::refreshCountdown() {
    if (!countdown) return;
    // Rounds up, so 2.1 shows 3 and the last second shows 1; the tolerance makes 2.0000000001 show
    // 2, not 3.
    const int left = static_cast<int>(std::ceil(m_remaining - 1e-9));
    if (russian(engine()))
        countdown->text = (m_rewarded ? "Награда через " : "Закроется через ") + std::to_string(left) + " с";
    else
        countdown->text = (m_rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s";
}

void DesktopAdPanel::finish() {
    m_showing = false;
    m_remaining = 0.0;
    if (screen) screen->setActive(false);
    // The callback is moved out and the state cleared before it runs, so it may call show again
    // without its new callback being wiped.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done();
}

}  // namespace cf
