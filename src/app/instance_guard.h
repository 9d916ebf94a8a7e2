#pragma once

// Whether this is the only copy of the program that runs. Any failure of the
// machinery that answers it counts as "another copy runs": a second copy
// started by a double click must never get as far as installing.
bool IsOnlyInstance();

// The two ways of answering it; IsOnlyInstance picks one by the system's family.
// Toolhelp compares the executable file field of the snapshot's entries.
bool IsOnlyInstanceByToolhelp();
// PSAPI compares base names of the processes' first modules: two copies of the
// same file name in different folders are the same program.
bool IsOnlyInstanceByProcessList();
