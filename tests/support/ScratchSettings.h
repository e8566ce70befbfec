#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace linderia::test {

// Points the user's settings at a scratch folder while it lives, so that no test reads or writes
// the settings of the user running it. Make one before the first QSettings of the run.
class ScratchSettings {
public:
    ScratchSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    }

private:
    QTemporaryDir folder_;
};

}  // namespace linderia::test
