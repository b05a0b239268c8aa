// The window's own data folder: a start without arguments works there, so the
// first case it shows is one that calculates, wherever the program was started.
#pragma once

#include <QString>

// $XDG_DATA_HOME/zantu, or ~/.local/share/zantu.
QString ProgramDataMappe();

// The case a first start puts in the data folder as "Default.ku2": the one
// copied beside the program when it was built. Empty when it is not there.
QString StartKundeFil();

// Creates folder when it is missing, puts startKunde there as "Default.ku2"
// when the folder holds none (nothing when startKunde is empty) and makes the
// folder the working folder. False with the cause in fejl when the folder
// cannot be made or entered; a start case that cannot be copied is reported
// in fejl but the folder is still entered.
bool AabnDataMappe(const QString& folder, const QString& startKunde, QString& fejl);
