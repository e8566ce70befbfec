#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "check/NeighbourMap.h"
#include "parcel/Dialogs.h"

namespace linderia {

// The municipality map both preview windows compare their parcels with and draw beneath them:
// chosen once in either window and remembered between sessions in the user's settings (key
// kNeighbourMapKey). The file is read when first needed and kept until another is chosen or the
// file changes on disk, so reopening a preview does not read 100 MB again.
class NeighbourChoice {
public:
    // The settings key holding the chosen file's path.
    static constexpr const char* kNeighbourMapKey = "vecinas/mapa";

    // The one choice the program's windows share.
    static NeighbourChoice& shared();

    // The chosen file's path; empty when none is chosen.
    std::string path() const;

    // Remembers `path` as the map; it is read at the next map().
    void choose(const std::string& path);

    // Forgets the map: the previews go back to the parcels alone.
    void forget();

    // The chosen map, read now if it was not read yet or its file changed; null when none is
    // chosen. Throws PlatformError when the file cannot be read as a map; the choice stays, so
    // that the file can be put back. With `dialogs`, the file is read off the window's thread
    // while `dialogs` shows its progress; when the user cancels, WorkCancelled is thrown and the
    // map read before, if any, is kept.
    const check::NeighbourMap* map(Dialogs* dialogs = nullptr);

private:
    std::optional<check::NeighbourMap> map_;
    std::string readPath_;
    std::int64_t readStamp_ = 0;
    std::int64_t readSize_ = -1;
};

}  // namespace linderia
