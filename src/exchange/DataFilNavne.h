// The file names of the portfolio runs, shared by the portfolio menus and the
// texts that quote them.
#pragma once

#include <string>

// The policy data file of the portfolio runs; "POLICE.DAT" until a portfolio
// command names another.
extern std::string PoliceDataFil;
