// The 16-colour edition.
#include "editions/Main.h"

int main(int argc, char** argv) {
    return quadrillo::runEdition(quadrillo::edition16(), argc, argv);
}
