#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace linderia::test {

// Points the user's settings at a scratch folder while it lives, so that no test reads or writes
// the settings of the user running it, and no two test programs running side by side share
// theirs. The settings are an INI file there on every system: Windows keeps its native ones in
// the registry, which no path can redirect. Make one before the first QSettings of the run.
class ScratchSettings {
public:
    ScratchSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("LinderiaPruebas"));
        QCoreApplication::setApplicationName(QStringLiteral("LinderiaPruebas"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    }
    // Forgets everything stored so far, as on a first run.
    static void clear() { QSettings().clear(); }

private:
    QTemporaryDir folder_;
};

}  // namespace linderia::test
