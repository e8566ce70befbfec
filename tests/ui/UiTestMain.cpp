// Runs the window suites in one QApplication: all of them, or the one named by the first
// argument (the rest goes to Qt Test), so that CTest lists each suite on its own.
#include <QApplication>
#include <QStyleFactory>
#include <cstring>

#include "UiTestSuites.h"
#include "UiTestSupport.h"
#include "support/ScratchSettings.h"

namespace {

struct Suite {
    const char* name;
    int (*run)(int, char**);
};

constexpr Suite kSuites[] = {
    {"EntryEditingTest", runEntryEditingTest}, {"GroupingListsTest", runGroupingListsTest},
    {"MainWindowTest", runMainWindowTest},     {"PrintTest", runPrintTest},
    {"QtDialogsTest", runQtDialogsTest},       {"SmallWindowsTest", runSmallWindowsTest},
};

}  // namespace

int main(int argc, char** argv)
{
    // The windows remember folders, lists and the neighbours' map in the user's settings.
    const linderia::test::ScratchSettings settings;
    // The tests drive Qt's own file dialog, configured as the program configures it; on Windows the
    // program shows the system's dialog, which no test can press.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // The program's own style: the layout checks measure what the user sees.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    if (argc > 1) {
        for (const Suite& suite : kSuites) {
            if (std::strcmp(argv[1], suite.name) != 0)
                continue;
            argv[1] = argv[0];
            return suite.run(argc - 1, argv + 1);
        }
    }
    int failures = 0;
    for (const Suite& suite : kSuites)
        failures += suite.run(argc, argv);
    return failures;
}
