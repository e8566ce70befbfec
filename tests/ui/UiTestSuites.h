#pragma once

// Each suite runs its Qt Test object with the given arguments and returns Qt Test's result.
int runEntryEditingTest(int argc, char** argv);
int runGroupingListsTest(int argc, char** argv);
int runMainWindowTest(int argc, char** argv);
int runPrintTest(int argc, char** argv);
int runQtDialogsTest(int argc, char** argv);
int runSmallWindowsTest(int argc, char** argv);
