#pragma once
// The menu's replay browser: a "Replays" button (an object named ReplaysBtn) opens a panel that lists the kept
// replays a page at a time (mission or sandbox, outcome, length, units placed, date),
// newest first. Each row can be watched, kept for good (never pruned) or let go
// again, and deleted. Its parts are the children of its object, found by name
// (content/templates/replays/ReplayBrowser.json and ReplaysButton.json).
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/browser/ReplayShelf.h"

namespace cf {

class ReplayBrowser : public Component {
    CF_COMPONENT(ReplayBrowser)
public:
    /// Rows on one page of the list.
    static constexpr int kRows = 6;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Opens the panel on the first page, listing the replays as they are now.
    void Open();
    void Close();
    void NextPage();
    void PrevPage();
    /// The row `row` (0..kRows-1) of the page shown: plays it, keeps it (or lets it go
    /// again) or deletes it. A row that shows nothing does nothing.
    void Watch(int row);
    void Keep(int row);
    void Delete(int row);

    /// The replays listed, newest first, and the page shown (from 0).
    const std::vector<ShelfEntry>& entries() const { return m_entries; }
    int page() const { return m_page; }
    /// The text a row shows for `entry`, in the chosen language.
    std::string rowText(const ShelfEntry& entry) const;

    static void registerType();

private:
    struct Row {
        GameObject* object = nullptr;
        Text* info = nullptr;
        Text* keepLabel = nullptr;
        Button* watch = nullptr;
        Button* keep = nullptr;
        Button* remove = nullptr;
    };
    void refresh();  // reads the folders again and shows the page
    void show();
    const ShelfEntry* at(int row) const;
    void say(const std::string& line);
    Text* textOf(const char* name) const;
    Button* buttonOf(const std::string& name) const;
    ReplayShelf shelf() const;

    std::vector<Row> m_rows;
    std::vector<std::pair<Ref<Button>, Event<>::Id>> m_listeners;
    GameObject* m_panel = nullptr;
    GameObject* m_empty = nullptr;
    Text* m_page_text = nullptr;
    Text* m_status = nullptr;
    std::vector<ShelfEntry> m_entries;
    int m_page = 0;
    int m_shownRus = -1;
};

}  // namespace cf
