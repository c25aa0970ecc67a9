// Starts as the main program starts, the application made while the work
// begun ahead of it is still on its thread (the order in which a start
// could go wrong); prints "started" and ends. The toolkit's warnings go to
// standard error.
//     startorder <program folder>
#include "startup.h"

#include "shell/datastore.h"

#include <QApplication>

#include <cstdio>
#include <future>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    std::promise<void> reached, released;
    std::shared_future<void> release = released.get_future().share();
    holdSystemDatabaseAheadForTests([&reached, release] {
        reached.set_value();
        release.wait();
    });
    startLoginWorkAhead(QString::fromLocal8Bit(argv[1]));
    reached.get_future().wait();
    {
        QApplication app(argc, argv);
        released.set_value();
        waitForSystemDatabaseAheadForTests();
        std::printf("started\n");
    }
    return 0;
}
