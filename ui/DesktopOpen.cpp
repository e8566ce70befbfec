#include "ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace linderia {

namespace {

#ifndef Q_OS_WIN
// False when the desktop names no program for the file's type; true when it names one or when
// it cannot be asked.
bool desktopHasProgramFor(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit)
        return true;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}
#endif

}  // namespace

bool abreConEscritorio(const QString& path)
{
#ifndef Q_OS_WIN
    if (!desktopHasProgramFor(path))
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace linderia
