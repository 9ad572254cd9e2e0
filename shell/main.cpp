// main.cpp -- the hearthmoor executable: the game on the real engine backend
#include "shell/startup.h"

int main()
{
    return HearthmoorMain();
}
