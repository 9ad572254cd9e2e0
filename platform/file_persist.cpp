// file_persist.cpp -- on the desktop a file is on the disk once its writer has synced it
#include "platform/backend.h"

int VESysPersistFiles()
{
    return 1;
}
