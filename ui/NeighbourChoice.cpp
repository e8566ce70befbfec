#include "ui/NeighbourChoice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace linderia {

namespace {

QSettings userSettings()
{
    return QSettings(QStringLiteral("Linderia"), QStringLiteral("Linderia"));
}

// Reads the map on a thread of its own while `dialogs` shows the progress. A cancelled read is
// left to finish on its own: the thread owns everything it uses, and its result is dropped.
check::NeighbourMap readWithProgress(const std::string& path, const std::string& name,
                                     Dialogs& dialogs)
{
    std::promise<check::NeighbourMap> promise;
    std::future<check::NeighbourMap> result = promise.get_future();
    std::thread([promise = std::move(promise), path, name]() mutable {
        try {
            promise.set_value(check::readNeighbourMap(path, name));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }).detach();
    const std::string what = "Leyendo el mapa del municipio «" + name + "»…";
    while (result.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready) {
        if (!dialogs.progress(what, 0, 0)) {
            dialogs.progressDone();
            throw WorkCancelled();
        }
    }
    dialogs.progressDone();
    return result.get();
}

}  // namespace

NeighbourChoice& NeighbourChoice::shared()
{
    static NeighbourChoice choice;
    return choice;
}

std::string NeighbourChoice::path() const
{
    return userSettings().value(QString::fromLatin1(kNeighbourMapKey)).toString().toStdString();
}

void NeighbourChoice::choose(const std::string& path)
{
    userSettings().setValue(QString::fromLatin1(kNeighbourMapKey), QString::fromStdString(path));
}

void NeighbourChoice::forget()
{
    userSettings().remove(QString::fromLatin1(kNeighbourMapKey));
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
        check::NeighbourMap read = dialogs ? readWithProgress(chosen, name, *dialogs)
                                           : check::readNeighbourMap(chosen, name);
        map_ = std::move(read);
        readPath_ = chosen;
        readStamp_ = stamp;
        readSize_ = size;
    }
    return &*map_;
}

}  // namespace linderia
