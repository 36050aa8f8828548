/*
 * Forks a child that runs the installation and exits with 0 on meeting the line, or with 1 at its
 * end. The parent reports true only for status 0.
 */
#include "FaultingSurroundings.h"

#include <sys/wait.h>
#include <unistd.h>

bool FaultingSurroundings::runStoppingAt (int line, const std::function<void (InstallationSurroundings&)>& installation)
{
    const auto child = ::fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        FaultingSurroundings stopping (line, [] { ::_exit (0); });
        installation (stopping);
        ::_exit (1);    // ran to its end without meeting the line
    }

    int status = 0;
    return ::waitpid (child, &status, 0) == child && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
