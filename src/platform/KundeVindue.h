// The main window's side of the case-file commands: moving the records into
// and out of the controls, the rate grid, the caption and the survivor-table
// reader. The window installs its implementation; without it these do nothing.
#pragma once

#include <string>

class KundeVindue {
public:
    virtual ~KundeVindue() = default;
    virtual void ReadKundeForm() {}
    virtual void ShowKundeForm() {}
    virtual void ShowSatserGrid() {}
    virtual void SetCaption(const std::string& caption) { (void)caption; }
    // True when the survivor table was read.
    virtual bool LoadSatsFil(const std::string& fileName, int mode) {
        (void)fileName;
        (void)mode;
        return false;
    }
};

KundeVindue& AktivtKundeVindue();
// nullptr puts the do-nothing one back. The caller keeps ownership.
void InstallKundeVindue(KundeVindue* vindue);
