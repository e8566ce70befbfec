// Every preview test runs with a QGuiApplication on the offscreen platform (on Windows the
// system's own): the picture's text needs the font database, and no test may open a window.
#include <QGuiApplication>
#include <memory>

#include <gtest/gtest.h>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        // Windows' offscreen platform knows no font; the system's own one opens no window either.
        qputenv("QT_QPA_PLATFORM", "windows");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override
    {
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[14] = "preview_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
