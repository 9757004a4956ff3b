/*
 * Builds a tip panel and a pause panel at design time, and at run time leads the player from one
 * to the other. Confirming the tip opens the pause panel and asks the host for its adverts;
 * continuing closes it and restores the recorded time scale. A tip raised on behalf of an object
 * also fills a request slot shared by the whole engine. While that slot is filled, plain tips are
 * not shown; CallBack sends the stored message to the object and empties the slot.
 */
#include "game/shell/Pirl_PausePanelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/adbridge/AdBridge.h"
#include "game/battle/BattleCommands.h"
#include "game/screens/TextGloss.h"
#include "game/shell/Pirl_CanvasController.h"
#include "game/shell/Pirl_PausePanelController.h"

namespace cf {

namespace {

// A child object made the way its parent was: live in a scene, or staged in a template.
GameObject* newChild(GameObject& parent, const std::string& name) {
    Engine& e = parent.engine();
    // Both cases occur because Reset also runs on loaded templates, whose objects are staged
    // rather than live.
    return parent.isLive() ? e.createObject(name, &parent) : e.createStaged(name, &parent);
}

// The shell's look: parchment panels and gold buttons under black text.
constexpr Color kPanelColor{0.92f, 0.87f, 0.72f, 1.f};
constexpr Color kButtonColor{0.79f, 0.63f, 0.29f, 1.f};
constexpr Color kPauseColor{0.05f, 0.06f, 0.08f, 0.85f};

Button* firstButtonUnder(const Ref<GameObject>& panel) {
    // Gives null for an unset panel or one without a button, so callers test the result.
    return panel ? panel->getComponentInChildren<Button>(true) : nullptr;
}

// The engine's pending request, kept apart from any one manager.
struct PendingCallSlot : EngineSystem {
    explicit PendingCallSlot(Engine&) {}
    Pirl_PausePanelManager::PendingCall call;
};

}  // namespace

void Pirl_PausePanelManager::describe(Fields& f) {
    f("健康提示", 健康提示);
    f("宣传图", 宣传图);
    f("定时提示", 定时提示);
    f("TipDelay", TipDelay);
    f("跨场景展示", 跨场景展示);
    f("TipPanel", TipPanel);
    f("TipPanelText", TipPanelText);
    f("PausePanel", PausePanel);
    f("m_TimeScale", m_TimeScale);
}

// --- design-time construction ---------------------------------------------------

void Pirl_PausePanelManager::Reset() {
    if (gameObject().name() != "Pirl_PausePanelManager") gameObject().setName("Pirl_PausePanelManager");
    if (auto* canvas = gameObject().getComponent<Canvas>()) canvas->sortingOrder = Pirl_CanvasController::kSortingOrder;
    if (auto* scaler = gameObject().getComponent<CanvasScaler>()) scaler->setScaleWithScreenSize({1280.f, 720.f});
    // Reset runs for each loaded template as well as on request, so a panel is built only while
    // its reference is unset. A second run adds nothing.
    if (!TipPanel) {
        TipPanel = CreatePanel("TipPanel");
        if (!TipPanelText) {
            Text* t = CreateText(*TipPanel);
            t->verticalOverflow = VerticalWrapMode::Overflow;
            t->horizontalOverflow = HorizontalWrapMode::Wrap;
            auto* rt = t->gameObject().getComponent<RectTransform>();
            rt->anchoredPosition = {0.f, 50.f};
            rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300.f);
            rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600.f);
            // Stands only until showTipText writes the real tip over it.
            t->text = "记得修改一下这个的尺寸";
            TipPanelText = t;
            addGloss(*TipPanel, "TipTextGloss", *t, {0.f, -110.f}, {760.f, 80.f}, 30);
        }
        Button* ok = CreateButton(*TipPanel, "好的");
        // The gloss follows the button's caption. TextGloss matches this caption by its beginning,
        // so the translation stays up while TipBtnDelay shows a count such as 好的(3).
        if (Text* caption = ok->gameObject().getComponentInChildren<Text>(true))
            addGloss(*TipPanel, "TipButtonGloss", *caption, {0.f, -275.f}, {400.f, 36.f}, 24);
    }
    if (!PausePanel) {
        GameObject* panel = CreatePanel("PausePanel");
        PausePanel = panel;
        Button* button = CreateButton(*panel, "继续游戏");
        // Reset renames the panel to PanelName, the name start() searches for when the PausePanel
        // reference is unset.
        panel->addComponent<Pirl_PausePanelController>()->Reset();
        // Replaces the 800 by 600 of CreatePanel with the manager's own size, so the pause covers
        // the same area as the manager.
        if (auto* own = gameObject().getComponent<RectTransform>())
            panel->getComponent<RectTransform>()->setSize(own->size());
        button->gameObject().getComponent<RectTransform>()->anchoredPosition = {0.f, 350.f};
        panel->getComponent<Image>()->color = kPauseColor;  // the game shows dimmed behind the pause
        // Left hidden, because the controller stops game time whenever its panel is enabled.
        panel->setActive(false);
    }
}

// The player's language under a Chinese text of a panel built here (the Chinese stays).
void Pirl_PausePanelManager::addGloss(GameObject& panel, const std::string& name, Text& source, Vec2 position, Vec2 size,
                                      int fontSize) {
    GameObject* o = newChild(panel, name);
    auto* rt = o->addComponent<RectTransform>();
    auto* text = o->addComponent<Text>();
    o->transform().setLocalScale({1.f, 1.f, 1.f});
    text->fontSize = fontSize;
    text->color = Color{0.15f, 0.15f, 0.15f, 1.f};
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The gloss is only for reading, so it must not catch clicks meant for what lies beneath it.
    text->raycastTarget = false;
    rt->anchoredPosition = position;
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    // No starting text is needed: TextGloss fills this widget from the source on its first update
    // and again whenever the source or the language changes.
    o->addComponent<TextGloss>()->source = &source;
}

GameObject* Pirl_PausePanelManager::CreatePanel(const std::string& name) {
    GameObject* panel = newChild(gameObject(), name);
    auto* rt = panel->addComponent<RectTransform>();
    panel->addComponent<Image>()->color = kPanelColor;
    panel->transform().setLocalScale({1.f, 1.f, 1.f});
    rt->anchoredPosition = {0.f, 0.f};
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 600.f);
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800.f);
    return panel;
}

Text* Pirl_PausePanelManager::CreateText(GameObject& panel) {
    GameObject* o = newChild(panel, "Text");
    auto* rt = o->addComponent<RectTransform>();
    auto* text = o->addComponent<Text>();
    o->transform().setLocalScale({1.f, 1.f, 1.f});
    text->fontSize = 45;
    text->color = Color{0.f, 0.f, 0.f, 1.f};
    text->alignment = TextAnchor::MiddleCenter;
    rt->anchoredPosition = {0.f, 0.f};
    Vec2 size{0.f, 0.f};
    // The text takes the size its parent has at this moment and does not follow later changes made
    // here. A parent without a RectTransform leaves it at zero size.
    if (auto* prt = panel.getComponent<RectTransform>()) size = prt->size();
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    return text;
}

Button* Pirl_PausePanelManager::CreateButton(GameObject& panel, const std::string& text) {
    GameObject* o = newChild(panel, "Button");
    auto* rt = o->addComponent<RectTransform>();
    o->addComponent<Image>()->color = kButtonColor;
    auto* button = o->addComponent<Button>();
    o->transform().setLocalScale({1.f, 1.f, 1.f});
    rt->anchoredPosition = {0.f, 0.f};
    // The button fills the band from 63 to 138 units above the parent's bottom edge (63 inset plus
    // 75 height).
    rt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 63.f, 75.f);
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 225.f);
    // Made last, so that the caption copies the button's final size of 225 by 75.
    CreateText(*o)->text = text;
    return button;
}

// --- run time -------------------------------------------------------------------

Pirl_PausePanelManager::PendingCall& Pirl_PausePanelManager::pending(Engine& engine) {
    // One slot per engine, which outlives any single manager. A new request overwrites the one
    // before it.
    return engine.ensureSystem<PendingCallSlot>().call;
}

void Pirl_PausePanelManager::awake() {
    if (!engine().claimSingle(*this)) {
        // Hidden at once: its panels must not show in the frame before it goes.
        gameObject().setActive(false);
        engine().destroy(gameObject());
        // Leaving here keeps a losing copy from being marked to survive scene loads.
        return;
    }
    if (跨场景展示) engine().dontDestroyOnLoad(gameObject());
}

void Pirl_PausePanelManager::start() {
    if (engine().single<Pirl_PausePanelManager>() != this) return;  // a later copy, going at the end of this frame
    if ((m_confirmButton = firstButtonUnder(TipPanel)))
        m_confirmId = m_confirmButton->onClick.subscribe([this] { tipConfirmed(); });
    // This search has to come before the button lookup below, which reads PausePanel.
    if (!PausePanel)
        if (GameObject* p = gameObject().findChild(Pirl_PausePanelController::PanelName)) PausePanel = p;
    if ((m_continueButton = firstButtonUnder(PausePanel)))
        m_continueId = m_continueButton->onClick.subscribe([this] { continued(); });
    if (TipPanel) TipPanel->setActive(false);
    if (PausePanel) PausePanel->setActive(false);
    // The first tip waits half as long again as the later ones: a TipDelay of 10 gives 15 before
    // the first, then 10 between repeats, since ShowTip() schedules itself. The timer goes by the
    // registered name, which leads to showTipByName.
    if (定时提示) invoke("ShowTip", TipDelay * 1.5);
}

void Pirl_PausePanelManager::onDestroy() {
    // A copy that lost the claim never subscribed, so its button references are empty and both
    // lines pass it by.
    if (m_confirmButton) m_confirmButton->onClick.unsubscribe(m_confirmId);
    if (m_continueButton) m_continueButton->onClick.unsubscribe(m_continueId);
    engine().releaseSingle(*this);
}

// Keeps the scale that continued() and CallBack() submit when the player goes on.
void Pirl_PausePanelManager::recordTimeScale() { m_TimeScale = float(engine().time().timeScale()); }

void Pirl_PausePanelManager::showTipText(const std::string& info) {
    if (TipPanelText) TipPanelText->text = info;
    if (TipPanel) TipPanel->setActive(true);
}

void Pirl_PausePanelManager::ShowTip() {
    recordTimeScale();
    if (pending(engine()).preCallerName.empty()) showTipText(健康提示);
    // Scheduled again even when the tip was held back, so a pending request costs one showing and
    // does not end the series.
    invoke("ShowTip", TipDelay);
}

void Pirl_PausePanelManager::ShowTip(const std::string& info) {
    recordTimeScale();
    const std::string& preCallerName = pending(engine()).preCallerName;
    Log::info(preCallerName);
    // A tip that meets a pending request is dropped, not queued.
    if (!preCallerName.empty()) return;
    showTipText(info);
}

void Pirl_PausePanelManager::ShowTip(const std::string& info, int Delay) {
    recordTimeScale();
    startRoutine(TipBtnDelay(Delay, Ref<Button>(firstButtonUnder(TipPanel))));
    const std::string& preCallerName = pending(engine()).preCallerName;
    Log::info(preCallerName);
    if (!preCallerName.empty()) return;
    showTipText(info);
}

void Pirl_PausePanelManager::ShowTip(GameObject& gameobject, const std::string& method, const std::string& value,
                                     const std::string& info) {
    // A copy, taken before the rename below, so that the original name can be put back later.
    const std::string name = gameobject.name();
    Log::info(name + "(" + name + "_Quoda)的 " + method + " 方法调用了弹窗.\n值为：" + value + " ,提示信息为： " + info);
    PendingCall& call = pending(engine());
    call.preCallerName = name;
    call.CallerObject = &gameobject;
    // The suffix marks the caller while its request is pending. CallBack searches for exactly this
    // name, so both places must build it the same way.
    gameobject.setName(name + Pirl_TYPE);
    call.MethodName = method;
    call.CallBackValue = value;
    showTipText(info);
}

void Pirl_PausePanelManager::showTipByName(const std::string& info) {
    // Registered as "ShowTip" for callers that go by name. Empty text selects the repeating health
    // tip, other text a single tip.
    if (info.empty()) ShowTip();
    else ShowTip(info);
}

void Pirl_PausePanelManager::tipConfirmed() {
    if (TipPanel) TipPanel->setActive(false);
    // The picture is chosen while the panel is still hidden, so the previous one does not appear
    // first.
    if (PausePanel)
        if (auto* image = PausePanel->getComponent<Image>()) image->sprite = RandomImage();
    // Showing the panel enables its controller, which submits a time scale of 0 and holds the
    // continue button for two real seconds.
    if (PausePanel) PausePanel->setActive(true);
    ShowOV();
}

void Pirl_PausePanelManager::continued() {
    // The short delay lets the lines below close the panel and restore time before the caller gets
    // its message.
    if (pending(engine()).CallerObject) invoke("CallBack", 0.1);
    if (PausePanel) PausePanel->setActive(false);
    // Comes after the panel is hidden, so that m_TimeScale follows the scale the panel's
    // controller submits from onDisable.
    BattleCommands::of(engine()).submit(BattleCommand::timeScale(m_TimeScale));
}

void Pirl_PausePanelManager::CallBack() {
    BattleCommands::of(engine()).submit(BattleCommand::timeScale(m_TimeScale));
    Log::info("CallBack");
    PendingCall& call = pending(engine());
    // Without a caller there is nobody to notify, and only the time scale above is restored.
    if (!call.CallerObject) return;
    // Searches by the marked name, so the original name may return only after this. If no object
    // is found, no message is sent.
    if (GameObject* target = engine().find(call.preCallerName + Pirl_TYPE))
        target->sendMessage(call.MethodName, call.CallBackValue);
    call.CallerObject->setName(call.preCallerName);
    // Emptying the slot lets plain tips show again, since they test preCallerName. It must follow
    // the rename, which still reads the saved name.
    call = PendingCall{};
    Log::info("CallBack：");
}

void Pirl_PausePanelManager::ShowOV() {
    ShowAD("ShowOPPO");
    ShowAD("ShowVIVO");
}

void Pirl_PausePanelManager::ShowAD(const std::string& ADName) {
    // The channel adverts are a courtesy to the host; nothing of the game depends on them, so
    // a host that lacks one (or fails, which callHost already catches) goes unmentioned.
    AdBridge::callHost(engine(), ADName, {});
}

std::string Pirl_PausePanelManager::RandomImage() const {
    // Also guards the subtraction below: size() is unsigned, so 0 - 1 would wrap to a huge upper
    // bound.
    if (宣传图.empty()) return {};
    // Both bounds are included, so three pictures give an index from 0 to 2.
    std::uniform_int_distribution<size_t> pick(0, 宣传图.size() - 1);
    return 宣传图[pick(m_pictureRandom)];
}

Routine Pirl_PausePanelManager::TipBtnDelay(int DelayTime, Ref<Button> btn) {
    if (!btn) co_return;
    Text* label = btn->gameObject().getComponentInChildren<Text>(true);
    // The plain caption is saved first, so each pass writes caption plus count instead of adding
    // to the previous count.
    const std::string caption = label ? label->text : std::string();
    btn->setInteractable(false);
    // A DelayTime of 3 shows (3), (2) and (1) for one real second each, then the plain caption.
    // Zero or less skips the loop and the button is usable at once.
    for (int counter = DelayTime; counter > 0; --counter) {
        if (label && btn) label->text = caption + "(" + std::to_string(counter) + ")";
        co_await waitForRealSeconds(1.0);
        // The button may be destroyed during the wait, so it is tested again and its label fetched
        // anew before either is used.
        if (!btn) co_return;
        label = btn->gameObject().getComponentInChildren<Text>(true);
    }
    if (label) label->text = caption;
    btn->setInteractable(true);
}

void Pirl_PausePanelManager::registerType() {
    // "ShowTip" and "CallBack" are also the names this class passes to invoke(), so the strings
    // must change together. The template hook runs Reset on each loaded template, which builds
    // whichever panels it lacks.
    ComponentRegistry::global()
        .add<Pirl_PausePanelManager>()
        .op("ShowTip", &Pirl_PausePanelManager::showTipByName)
        .op("CallBack", &Pirl_PausePanelManager::CallBack)
        .op("ShowOV", &Pirl_PausePanelManager::ShowOV)
        .op("ShowAD", &Pirl_PausePanelManager::ShowAD)
        .op("Reset", &Pirl_PausePanelManager::Reset)
        .onTemplateLoaded(&Pirl_PausePanelManager::Reset);
}

}  // namespace cf
