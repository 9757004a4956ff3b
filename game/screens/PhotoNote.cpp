/*
 * Polls the picture writer, turns each newly finished picture into a note in the player's
 * language, and otherwise leaves the note's timing to TimedNote.
 */
#include "game/screens/PhotoNote.h"

#include <cstdlib>

#include "engine/scene/Engine.h"
#include "game/camera/PhotoTaking.h"
#include "game/screens/BilingualText.h"

namespace cf {

std::string PhotoNote::noteFor(const std::string& filename, bool written, bool russian) {
    const size_t slash = filename.rfind('/');
    const std::string name = slash == std::string::npos ? filename : filename.substr(slash + 1);
    std::string folder = slash == std::string::npos ? std::string(".") : filename.substr(0, slash);
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string h = home;
        // With HOME=/home/me, /home/me/pics becomes ~/pics, but /home/media stays whole because a
        // slash must follow the prefix.
        if (folder == h || (folder.starts_with(h) && folder[h.size()] == '/')) folder = "~" + folder.substr(h.size());
    }
    if (!written) return (russian ? "Не удалось сохранить " : "Could not save ") + name;
    return (russian ? "Сохранён " : "Saved ") + name + (russian ? "\nв " : "\nin ") + folder;
}

void PhotoNote::update() {
    if (!m_photo) m_photo = engine().findObjectOfType<PhotoTaking>();
    if (const ScreenshotWriter* writer = m_photo ? m_photo->writer() : nullptr) {
        const ScreenshotWriter::Finished last = writer->lastFinished();
        // The count, not the filename, tells a new result, so saving to the same name twice still
        // speaks twice; several pictures finishing between two updates give one note.
        if (last.count != m_seen) {
            m_seen = last.count;
            say(noteFor(last.filename, last.written, russianChosen(engine())));
            return;
        }
    }
    TimedNote::update();
}

}  // namespace cf
