/*
 * Shows the replay folder as pages of rows and acts on the row pressed. awake finds the panel's
 * parts by name and wires the buttons, and start adds the button that opens it. Opening, keeping
 * and deleting go through refresh, which reads the folder again and then calls show; paging and a
 * language change call show alone, on the list already in memory. Rows are addressed by their
 * place on the page, and at() turns that into an entry of m_entries.
 */
#include "game/browser/ReplayBrowser.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/replay/ReplaySystem.h"
#include "game/screens/BilingualText.h"

namespace cf {

namespace {

// Counts 60 steps to a second and drops the remainder: 3930 steps are 65 seconds, shown as "1:05".
// A negative count reads "0:00".
std::string lengthText(std::int64_t steps) {
    const std::int64_t seconds = std::max<std::int64_t>(steps, 0) / 60;
    const std::int64_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Local time to the minute. An empty result means no usable date, and rowText then leaves out the
// separator as well.
std::string dateText(std::int64_t millis) {
    if (millis <= 0) return "";
    const std::time_t t = static_cast<std::time_t>(millis / 1000);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "";
    char buf[32];
    return std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm) ? buf : "";
}

// The first object named `name` below `root`, depth first.
GameObject* descendant(const GameObject& root, std::string_view name) {
    for (GameObject* c : root.children()) {
        if (c->name() == name) return c;
        if (GameObject* g = descendant(*c, name)) return g;
    }
    return nullptr;
}

}  // namespace

void ReplayBrowser::describe(Fields&) {}

void ReplayBrowser::awake() {
    GameObject& root = gameObject();
    m_panel = root.findChild("ReplaysPanel");
    GameObject* window = m_panel ? m_panel->findChild("ReplaysWindow") : nullptr;
    if (!window) {
        Log::info("ReplayBrowser on " + root.name() + ": no ReplaysPanel/ReplaysWindow below it; the browser is off");
        // A null m_panel is the browser's off state: start, update, Open and Close all test it,
        // and with no rows or listeners set up nothing else runs.
        m_panel = nullptr;
        return;
    }
    m_empty = window->findChild("ReplaysEmpty");
    m_page_text = textOf("ReplaysPage");
    m_status = textOf("ReplaysStatus");
    // Each subscription is stored with its button so that onDestroy can take it off; a button that
    // was not found is skipped.
    auto on = [this](Button* b, auto fn) {
        if (b) m_listeners.emplace_back(Ref<Button>(b), b->onClick.subscribe(fn));
    };
    on(buttonOf("ReplaysBack"), [this] { Close(); });
    on(buttonOf("ReplaysNext"), [this] { NextPage(); });
    on(buttonOf("ReplaysPrev"), [this] { PrevPage(); });
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        Row row;
        row.object = window->findChild("ReplayRow" + n);
        // Rows must be numbered from 0 without a gap. Stopping at the first missing one keeps the
        // index in m_rows equal to the number in the object's name, which the listeners below
        // capture.
        if (!row.object) break;
        row.info = textOf(("ReplayInfo" + n).c_str());
        row.keepLabel = textOf(("ReplayKeepLabel" + n).c_str());
        row.watch = buttonOf("ReplayWatch" + n);
        row.keep = buttonOf("ReplayKeep" + n);
        row.remove = buttonOf("ReplayDelete" + n);
        // The listener holds the row's place, not an entry, so it stays right when the page or the
        // list changes.
        on(row.watch, [this, i] { Watch(i); });
        on(row.keep, [this, i] { Keep(i); });
        on(row.remove, [this, i] { Delete(i); });
        m_rows.push_back(row);
    }
}

void ReplayBrowser::start() {
    // The menu's button that opens the browser lies elsewhere in the scene, under its panels.
    if (!m_panel) return;
    // The search takes in inactive objects because the button may sit under a panel that is still
    // closed.
    if (GameObject* o = engine().findIncludingInactive("ReplaysBtn"))
        if (auto* b = o->getComponent<Button>()) m_listeners.emplace_back(Ref<Button>(b), b->onClick.subscribe([this] { Open(); }));
}

void ReplayBrowser::onDestroy() {
    // The buttons are this object's children and go with it; a listener is taken off
    // only from a button that is still there.
    for (auto& [button, id] : m_listeners)
        if (button) button->onClick.unsubscribe(id);
    m_listeners.clear();
}

void ReplayBrowser::update() {
    // The language can change while the panel is open (or before it first opens).
    const int rus = russianChosen(engine()) ? 1 : 0;
    // Only an open panel is redrawn here; a closed one picks up the language when Open refreshes
    // it.
    if (rus != m_shownRus && m_panel && m_panel->activeSelf()) show();
}

Text* ReplayBrowser::textOf(const char* name) const {
    GameObject* o = descendant(gameObject(), name);
    return o ? o->getComponent<Text>() : nullptr;
}

Button* ReplayBrowser::buttonOf(const std::string& name) const {
    GameObject* o = descendant(gameObject(), name);
    return o ? o->getComponent<Button>() : nullptr;
}

ReplayShelf ReplayBrowser::shelf() const {
    const ReplaySystem* replays = ReplaySystem::find(engine());
    return ReplayShelf(replays ? replays->folder() : std::string());
}

void ReplayBrowser::Open() {
    if (!m_panel) return;
    m_page = 0;
    m_panel->setActive(true);
    // Clears a message left from the last time the panel was open.
    say("");
    refresh();
}

void ReplayBrowser::Close() {
    if (m_panel) m_panel->setActive(false);
}

void ReplayBrowser::NextPage() {
    // Rounds up, so 13 entries give (13 + 5) / 6 = 3 pages; an empty list still counts as one
    // page.
    const int pages = std::max<int>(1, (int(m_entries.size()) + kRows - 1) / kRows);
    if (m_page + 1 < pages) ++m_page;
    show();
}

void ReplayBrowser::PrevPage() {
    if (m_page > 0) --m_page;
    show();
}

const ShelfEntry* ReplayBrowser::at(int row) const {
    if (row < 0 || row >= kRows) return nullptr;
    // On page 2, row 3 is entry 2 * 6 + 3 = 15. The pointer returned leads into m_entries and is
    // good only until the next refresh replaces that list.
    const std::size_t i = std::size_t(m_page) * kRows + std::size_t(row);
    return i < m_entries.size() ? &m_entries[i] : nullptr;
}

void ReplayBrowser::Watch(int row) {
    const ShelfEntry* e = at(row);
    if (!e) return;
    std::string error;
    auto replay = ReplayShelf::read(e->path, error);
    ReplaySystem* replays = ReplaySystem::find(engine());
    if (replay && replays && replays->watch(*replay, &error)) return;
    // With no replay system this replaces whatever reason read gave, so the message names the
    // missing system.
    if (!replays) error = "no replay system";
    Log::info("replay " + printable(e->path) + ": " + error);
    say(std::string(chooseText(engine(), "Cannot play it: ", "Не удаётся показать: ")) + error);
}

void ReplayBrowser::Keep(int row) {
    const ShelfEntry* e = at(row);
    if (!e) return;
    std::string error;
    // Passing the opposite of the present state makes one button both keep and let go.
    if (!shelf().keep(*e, !e->kept, error)) {
        Log::info("replay: " + error);
        say(error);
    } else {
        say("");
    }
    // Runs after a failure too, so the rows match the folder again; the message stays, since
    // refresh does not touch the status line. Past this call e must not be used.
    refresh();
}

void ReplayBrowser::Delete(int row) {
    const ShelfEntry* e = at(row);
    if (!e) return;
    std::string error;
    if (!shelf().remove(*e, error)) {
        Log::info("replay: " + error);
        say(error);
    } else {
        Log::info("replay: deleted " + e->path);
        say("");
    }
    // Comes last because e, whose path is logged above, points into the list being replaced.
    refresh();
}

void ReplayBrowser::say(const std::string& line) {
    if (m_status) m_status->text = line;
}

void ReplayBrowser::refresh() {
    // m_page is left as it was, so the player stays on the same page; show pulls it back if the
    // list has become shorter.
    m_entries = shelf().list();
    show();
}

std::string ReplayBrowser::rowText(const ShelfEntry& e) const {
    Engine& en = engine();
    std::string s;
    if (e.kept) s += std::string(chooseText(en, "Kept", "Хранится")) + " · ";
    // An unreadable replay shows only its kept mark and the error, as its other fields are not
    // used.
    if (!e.error.empty())
        return s + std::string(chooseText(en, "Unreadable: ", "Не читается: ")) + e.error;
    // A readable entry comes out like "Mission 3 · Victory · 1:05 · units 40", with the date after
    // it when there is one.
    s += e.mission ? std::string(chooseText(en, "Mission ", "Миссия ")) + std::to_string(e.missionNumber)
                   : std::string(chooseText(en, "Sandbox", "Песочница"));
    s += " · ";
    // Any outcome other than "won" or "lost" is shown as left.
    if (e.outcome == "won") s += chooseText(en, "Victory", "Победа");
    else if (e.outcome == "lost") s += chooseText(en, "Defeat", "Поражение");
    else s += chooseText(en, "Left", "Покинут");
    s += " · " + lengthText(e.steps) + " · " + std::string(chooseText(en, "units ", "бойцов ")) + std::to_string(e.units);
    if (const std::string d = dateText(e.millis); !d.empty()) s += " · " + d;
    return s;
}

void ReplayBrowser::show() {
    // Noted on every redraw, so update does not redraw again until the language changes.
    m_shownRus = russianChosen(engine()) ? 1 : 0;
    const int pages = std::max<int>(1, (int(m_entries.size()) + kRows - 1) / kRows);
    // Must come before the rows are filled, because at() uses m_page. Deleting the only entry of
    // page 1 leaves 6 entries and one page, so the view falls back to page 0.
    m_page = std::clamp(m_page, 0, pages - 1);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ShelfEntry* e = at(i);
        Row& row = m_rows[std::size_t(i)];
        // Rows past the end of the list are hidden, not blanked.
        row.object->setActive(e != nullptr);
        if (!e) continue;
        if (row.info) row.info->text = rowText(*e);
        if (row.keepLabel)
            row.keepLabel->text = e->kept ? chooseText(engine(), "Unkeep", "Не хранить") : chooseText(engine(), "Keep", "Хранить");
        // An unreadable replay cannot be watched, but its keep and delete buttons stay.
        if (row.watch) row.watch->gameObject().setActive(e->error.empty());
    }
    if (m_empty) m_empty->setActive(m_entries.empty());
    // Pages count from 0 inside and from 1 on screen.
    if (m_page_text) m_page_text->text = std::to_string(m_page + 1) + " / " + std::to_string(pages);
}

void ReplayBrowser::registerType() {
    ComponentRegistry::global()
        .add<ReplayBrowser>()
        .op("Open", &ReplayBrowser::Open)
        .op("Close", &ReplayBrowser::Close)
        .op("NextPage", &ReplayBrowser::NextPage)
        .op("PrevPage", &ReplayBrowser::PrevPage)
        .op("Watch", &ReplayBrowser::Watch)
        .op("Keep", &ReplayBrowser::Keep)
        .op("Delete", &ReplayBrowser::Delete);
}

}  // namespace cf
