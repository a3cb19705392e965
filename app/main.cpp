// Program entry: the application object, the title, the four windows, the event loop.
#include "app/application.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "platform/sound/sound_service.h"
#include "ui/artwork.h"

#include <QApplication>
#include <QIcon>

#include <exception>

namespace {

// Stands in until the SDL sound service is wired in.
class SilentSoundService final : public tessary::sound::SoundService {
public:
    bool sndPlaySound(const void*, std::size_t, unsigned) override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    tessary::installFontSubstitutions();
    tessary::ensureArtworkLoaded();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));

    SilentSoundService soundService;
    std::unique_ptr<tessary::Application> program;
    try {
        program = std::make_unique<tessary::Application>(soundService);
    } catch (...) {
        tessary::showApplicationError(tessary::failureMessage(std::current_exception()));
        return 1;
    }
    const int status = program->run();
    return status;
}
