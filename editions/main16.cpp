// The 16-colour edition.
#include "editions/Main.h"

int main() { return quadrillo::runEdition(quadrillo::edition16()); }
