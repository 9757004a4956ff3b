/*
 * Shows the display settings as text and passes button calls on to the engine's DisplaySettings.
 * Next, Previous and Defaults change only that store; refresh rewrites the rows when the store
 * reports a change, so the screen's own buttons and outside changes take the same path. The
 * subscription lasts from onEnable to onDisable.
 */
#include "game/shell/SettingsScreen.h"

#include "engine/render/DisplaySettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace cf {

void SettingsScreen::describe(Fields& f) {
    f("panel", panel);
    f("fullscreenValue", fullscreenValue);
    f("windowSizeValue", windowSizeValue);
    f("renderScaleValue", renderScaleValue);
    f("shadowsValue", shadowsValue);
    f("lodDistanceValue", lodDistanceValue);
    f("frameCapValue", frameCapValue);
}

void SettingsScreen::registerType() {
    ComponentRegistry::global()
        .add<SettingsScreen>()
        .op("Open", &SettingsScreen::Open)
        .op("Close", &SettingsScreen::Close)
        .op("Next", &SettingsScreen::Next)
        .op("Previous", &SettingsScreen::Previous)
        .op("Defaults", &SettingsScreen::Defaults);
}

void SettingsScreen::onEnable() {
    // F11 and other screens change settings too: the values shown follow every change.
    m_subscription = DisplaySettings::of(engine()).onChanged.subscribe([this] { refresh(); });
    // Changes made while the component was disabled went unheard, so the values are read afresh.
    refresh();
}

// The subscribed lambda holds this, so it must not outlive the component.
void SettingsScreen::onDisable() { DisplaySettings::of(engine()).onChanged.unsubscribe(m_subscription); }

void SettingsScreen::Open() {
    refresh();
    if (GameObject* p = panel.get()) p->setActive(true);
}

void SettingsScreen::Close() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void SettingsScreen::Next(const std::string& name) { DisplaySettings::of(engine()).step(name, 1); }

void SettingsScreen::Previous(const std::string& name) { DisplaySettings::of(engine()).step(name, -1); }

void SettingsScreen::Defaults() { DisplaySettings::of(engine()).resetToDefaults(); }

void SettingsScreen::refresh() {
    const DisplaySettings& s = DisplaySettings::of(engine());
    // Pairs each text field with its setting's name in the store; a further setting needs a row
    // here besides its field.
    const std::pair<Ref<Text>*, const char*> rows[] = {
        {&fullscreenValue, "fullscreen"}, {&windowSizeValue, "windowSize"},   {&renderScaleValue, "renderScale"},
        {&shadowsValue, "shadows"},       {&lodDistanceValue, "lodDistance"}, {&frameCapValue, "frameCap"}};
    for (auto& [text, name] : rows)
        if (Text* t = text->get()) t->text = s.display(name);
}

}  // namespace cf
