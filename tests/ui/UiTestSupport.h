#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ProjectSchema.h"
#include "support/ScratchSettings.h"

// The messages a scripted dialog recorded, shown in full when a comparison fails.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace QTest {
template <>
inline char* toString(const std::vector<std::string>& messages)
{
    QByteArray text = "{";
    for (const std::string& message : messages)
        text += (text.size() > 1 ? ", \"" : "\"") + QByteArray::fromStdString(message) + "\"";
    return qstrdup(text + "}");
}
}  // namespace QTest

namespace linderia::test {

// The fixtures throw what they cannot make: Qt Test fails the test that asked, says why and goes
// on to the next, where a fatal message would end the whole run before its report is written.

// Writes `text` to `folder`/`name` and returns the path.
inline QString writeFile(const QString& folder, const QString& name, const QByteArray& text)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(text);
    return path;
}

// Copies one of the installed data files of the source tree into `folder`.
inline void copyDataFile(const QString& name, const QString& folder)
{
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(QDir(QStringLiteral(LINDERIA_DATA_DIR)).filePath(name), target))
        throw std::runtime_error("cannot copy " + name.toStdString());
}

// Confirms every message box the program shows while the object lives, as a user reading
// them would, and keeps their texts.
class MessageBoxReader {
public:
    MessageBoxReader()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.push_back(box->text().toStdString());
            box->accept();
        });
        timer_.start();
    }

    std::vector<std::string> texts;

private:
    QTimer timer_;
};

// Makes a folder the working directory for the lifetime of the object, then goes back.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    QString previous_;
};

// Drops the offscreen platform's notice about fixed-size windows, which says nothing about the
// program, and hands every other message to Qt Test.
class QuietPlatformNotices {
public:
    QuietPlatformNotices() { previous_ = qInstallMessageHandler(&filter); }
    ~QuietPlatformNotices() { qInstallMessageHandler(previous_); }
    QuietPlatformNotices(const QuietPlatformNotices&) = delete;
    QuietPlatformNotices& operator=(const QuietPlatformNotices&) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
            return;
        previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace linderia::test
