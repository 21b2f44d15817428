// A message for the player in a box of its own, for failures before or outside the window.
#include "device/sdl/SdlMessageBox.h"

#include "device/sdl/QuietStderr.h"

#include <SDL.h>

#include <sstream>

namespace quadrillo {

bool showMessageBox(const char* title, const std::string& message) {
    // With no display SDL's attempts complain on stderr; the player has the message there already.
    QuietStderr quiet;
    const std::string text = wrapForBox(message);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text.c_str(), nullptr) == 0;
}

std::string wrapForBox(const std::string& message, std::size_t width) {
    std::string out;
    std::istringstream paragraphs(message);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        std::size_t lineLength = 0;
        while (words >> word) {
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += word.size();
        }
    }
    return out;
}

} // namespace quadrillo
