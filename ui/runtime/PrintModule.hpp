#pragma once

#include <QString>

namespace sostra::ui {

class PrintDialogs;

// The print dialogs' module, loaded on first use and kept until the program ends. It is looked
// for beside the program, where the package installs it: ../lib/<triplet>/sostra2000 from
// the program's own folder (the build tree lays it out the same way). Only that one file is
// ever loaded, never one found through a search path.
struct PrintModule {
    PrintDialogs* dialogs = nullptr;  // null when it could not be loaded
    QString error;                    // why not, in Italian
};
PrintModule LoadPrintModule();

// Tests, which run from another folder of the build tree, name the module's file here.
void UsePrintModuleFile(const QString& file);

}  // namespace sostra::ui
