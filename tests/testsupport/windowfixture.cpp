/*
 * The first hook routes program ends to the fixture; the other two destroy every form and clear
 * the end handler, starter and web page opener.
 */
#include "windowfixture.h"
#include "programfolder.h"

#include "platform/forms.h"
#include "platform/program.h"

void installWindowFixtureHooks()
{
    setProgramFolderHooks({
        [](ProgramFolderFixture& fixture) { setProgramEndHandler([&fixture] { fixture.recordProgramEnd(); }); },
        [] { forms().destroyAll(); },
        [] {
            setProgramEndHandler({});
            setProgramStarter({});
            setWebPageOpener({});
        },
    });
}
