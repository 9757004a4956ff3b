#pragma once
// A short note after each picture: "Saved screen_3840x2160_N.png" and the folder
// it went to (or that it could not be saved), shown for a few seconds under the
// PHOTO button. It follows the picture writer, so it speaks when the file is
// really on disk.
#include <cstdint>
#include <string>

#include "game/screens/TimedNote.h"

namespace cf {

class PhotoTaking;

class PhotoNote : public TimedNote {
    CF_COMPONENT(PhotoNote)
public:
    /// Real seconds the note stays after the last picture (`seconds`).
    PhotoNote() { seconds = 3.f; }

    void update() override;

    /// The note for `filename`: its name, and the folder with the home folder as "~".
    static std::string noteFor(const std::string& filename, bool written, bool russian);

private:
    Ref<PhotoTaking> m_photo;
    std::uint64_t m_seen = 0;
};

}  // namespace cf
