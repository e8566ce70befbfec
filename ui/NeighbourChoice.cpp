/*
 * Keeps one municipality map in memory and reads it again when the path in the settings, or the
 * file's time or size, no longer matches the last reading. choose() writes just the setting; the
 * next map() notices the new path and does the rest.
 */
#include "ui/NeighbourChoice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

#include "parcel/BackgroundWork.h"

namespace linderia {

NeighbourChoice& NeighbourChoice::shared()
{
    static NeighbourChoice choice;
    return choice;
}

std::string NeighbourChoice::path() const
{
    return QSettings().value(QString::fromLatin1(kNeighbourMapKey)).toString().toStdString();
}

void NeighbourChoice::choose(const std::string& path)
{
    QSettings().setValue(QString::fromLatin1(kNeighbourMapKey), QString::fromStdString(path));
}

void NeighbourChoice::forget()
{
    QSettings().remove(QString::fromLatin1(kNeighbourMapKey));
    map_.reset();
    readPath_.clear();
}

const check::NeighbourMap* NeighbourChoice::map(Dialogs* dialogs)
{
    const std::string chosen = path();
    if (chosen.empty()) {
        map_.reset();
        return nullptr;
    }
    const QFileInfo file(QString::fromStdString(chosen));
    const std::int64_t stamp = file.lastModified().toMSecsSinceEpoch();
    const std::int64_t size = file.size();
    if (!map_ || readPath_ != chosen || readStamp_ != stamp || readSize_ != size) {
        const std::string name = file.fileName().toStdString();
        // The map read before stays until the new one is read whole.
        const auto read = [chosen, name] { return check::readNeighbourMap(chosen, name); };
        check::NeighbourMap readMap =
            dialogs
                ? runWithProgress(*dialogs, "Leyendo el mapa del municipio «" + name + "»…", read)
                : read();
        // Reached just when the reading succeeded: an exception leaves the old map with its own
        // path, time and size, so the next call tries again.
        map_ = std::move(readMap);
        readPath_ = chosen;
        readStamp_ = stamp;
        readSize_ = size;
    }
    // Points into map_, so forget() or a later map() can make it invalid.
    return &*map_;
}

}  // namespace linderia
