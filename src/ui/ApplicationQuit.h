#pragma once

namespace ui
{
/** Ends the application's message loop, so that the application shuts down;
    does nothing where no application object runs (the tests of commands),
    since a stopped message loop would end every later dialog at once. */
void quitApplication();
} // namespace ui
