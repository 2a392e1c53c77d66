/*
 * Makes the application object and its three windows, then takes them down again; shutDown does
 * its work at most once, whether it is called directly or from the destructor.
 */
#include "app/Program.h"

namespace bamso {

Program::Program(kit::Platform& platform) : app(platform) {}

Program::~Program()
{
    shutDown();
}

void Program::create()
{
    app.setTitle(kTitle);
    app.setHelpFile(kHelpFile);
    app.dispatch([this] { Form1 = std::make_unique<TForm1>(app); });
    AboutBox = std::make_unique<TAboutBox>(app);
    FormReklama = std::make_unique<TFormReklama>(app);
}

void Program::showMainWindow()
{
    if (Form1)
        Form1->show();
}

void Program::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // The windows go in the reverse of the order create made them, before the sound and the help
    // viewer are closed.
    FormReklama.reset();
    AboutBox.reset();
    Form1.reset();
    app.platform().sound().close();
    app.helpCommand(kit::help::Quit, 0);
}

} // namespace bamso
