// The four-colour edition.
#include "editions/Main.h"

int main(int argc, char** argv) {
    return quadrillo::runEdition(quadrillo::edition4(), argc, argv);
}
