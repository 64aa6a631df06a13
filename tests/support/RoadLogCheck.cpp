/*
 * Supplies the font file that OffscreenDrawing::start() uses when given none.
 */
#include "tests/support/RoadLogCheck.h"

#include "app/config/ClientConstants.h"

namespace testsupport {

std::string defaultFontFile() {
    return app::DEFAULT_FONT;
}

} // namespace testsupport
