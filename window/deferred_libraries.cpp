/*
 * Defines the ERFA and expat entry points as forwarders. At its first call, each forwarder opens
 * its library with dlopen and looks up the library's own function with dlsym, keeping the handle
 * and the pointer in function-local statics. Later calls go straight through the kept pointer. If
 * a library cannot be opened or a symbol is not found, the program prints a message in the
 * loader's manner and ends with status 127, so no forwarder ever calls through a null pointer.
 */
#include "window/deferred_libraries.h"

#include <dlfcn.h>
#include <erfa.h>
#include <erfaextra.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace orbenta {
namespace {

// The status of a program the dynamic loader could not start.
constexpr int kLoaderFailureStatus = 127;

[[noreturn]] void EndAsTheLoaderWould(const char* error) {
  std::fprintf(stderr, "orbenta: error while loading shared libraries: %s\n",
               error != nullptr ? error : "unknown error");
  // _Exit ends the process at once, without running atexit handlers or static destructors.
  std::_Exit(kLoaderFailureStatus);
}

void* Open(DeferredLibrary library) {
  // RTLD_NOW resolves the library's symbols here, so a missing one fails at this call rather than
  // at a later one. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
  // later.
  void* handle = dlopen(DeferredLibrarySoname(library), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) EndAsTheLoaderWould(dlerror());
  return handle;
}

// Each library, opened at the first call from any thread, kept open.
void* Erfa() {
  static void* const handle = Open(DeferredLibrary::kErfa);
  return handle;
}
void* Expat() {
  static void* const handle = Open(DeferredLibrary::kExpat);
  return handle;
}

// The library's own definition of the function `Declared` (the forwarder of
// that name), looked up at the first call.
template <auto Declared>
auto Own(void* (*library)(), const char* name) {
  using Function = std::remove_pointer_t<decltype(Declared)>;
  // Declared is a template argument, so each forwarded function gets its own static. The lambda
  // runs once, on the first call, and uses the library and name given to that call.
  static Function* const own = [&] {
    // Looking up through the library's handle rather than the global scope finds the library's
    // definition, not the program's forwarder of the same name; library() also opens the library
    // first if needed.
    void* address = dlsym(library(), name);
    if (address == nullptr) EndAsTheLoaderWould(dlerror());
    return reinterpret_cast<Function*>(address);
  }();
  return own;
}

}  // namespace

// Any value other than kErfa gives expat's soname.
const char* DeferredLibrarySoname(DeferredLibrary library) {
  return library == DeferredLibrary::kErfa ? ORBENTA_ERFA_SONAME
                                           : ORBENTA_EXPAT_SONAME;
}

}  // namespace orbenta

// The forwarders, declared by the libraries' own headers: one whose
// signature strays from its header does not compile.

using orbenta::Erfa;
using orbenta::Expat;
using orbenta::Own;

// The library's own `function`, named once, so that the address and the
// name looked up cannot differ.
#define ORBENTA_OWN(library, function) Own<&function>(library, #function)

// For example, the first call to eraDat opens ERFA through Erfa(), finds ERFA's own eraDat, and
// calls it. Every later call reuses that pointer with no further lookup.
int eraDat(int iy, int im, int id, double fd, double* deltat) {
  return ORBENTA_OWN(Erfa, eraDat)(iy, im, id, fd, deltat);
}

double eraDtdb(double date1, double date2, double ut, double elong, double u,
               double v) {
  return ORBENTA_OWN(Erfa, eraDtdb)(date1, date2, ut, elong, u, v);
}

int eraJd2cal(double dj1, double dj2, int* iy, int* im, int* id, double* fd) {
  return ORBENTA_OWN(Erfa, eraJd2cal)(dj1, dj2, iy, im, id, fd);
}

const char* eraVersion(void) { return ORBENTA_OWN(Erfa, eraVersion)(); }

XML_Parser XMLCALL XML_ParserCreateNS(const XML_Char* encoding,
                                      XML_Char separator) {
  return ORBENTA_OWN(Expat, XML_ParserCreateNS)(encoding, separator);
}

void XMLCALL XML_ParserFree(XML_Parser parser) {
  ORBENTA_OWN(Expat, XML_ParserFree)(parser);
}

void XMLCALL XML_SetUserData(XML_Parser parser, void* user_data) {
  ORBENTA_OWN(Expat, XML_SetUserData)(parser, user_data);
}

void XMLCALL XML_SetElementHandler(XML_Parser parser,
                                   XML_StartElementHandler start,
                                   XML_EndElementHandler end) {
  ORBENTA_OWN(Expat, XML_SetElementHandler)(parser, start, end);
}

void XMLCALL XML_SetCharacterDataHandler(XML_Parser parser,
                                         XML_CharacterDataHandler handler) {
  ORBENTA_OWN(Expat, XML_SetCharacterDataHandler)(parser, handler);
}

void XMLCALL XML_SetStartDoctypeDeclHandler(XML_Parser parser,
                                            XML_StartDoctypeDeclHandler start) {
  ORBENTA_OWN(Expat, XML_SetStartDoctypeDeclHandler)(parser, start);
}

int XMLCALL XML_SetParamEntityParsing(XML_Parser parser,
                                      enum XML_ParamEntityParsing parsing) {
  return ORBENTA_OWN(Expat, XML_SetParamEntityParsing)(parser, parsing);
}

enum XML_Status XMLCALL XML_Parse(XML_Parser parser, const char* s, int len,
                                  int is_final) {
  return ORBENTA_OWN(Expat, XML_Parse)(parser, s, len, is_final);
}

enum XML_Status XMLCALL XML_StopParser(XML_Parser parser, XML_Bool resumable) {
  return ORBENTA_OWN(Expat, XML_StopParser)(parser, resumable);
}

enum XML_Error XMLCALL XML_GetErrorCode(XML_Parser parser) {
  return ORBENTA_OWN(Expat, XML_GetErrorCode)(parser);
}

XML_Size XMLCALL XML_GetCurrentLineNumber(XML_Parser parser) {
  return ORBENTA_OWN(Expat, XML_GetCurrentLineNumber)(parser);
}

XML_Index XMLCALL XML_GetCurrentByteIndex(XML_Parser parser) {
  return ORBENTA_OWN(Expat, XML_GetCurrentByteIndex)(parser);
}

const XML_LChar* XMLCALL XML_ErrorString(enum XML_Error code) {
  // Like every forwarder, this one passes its arguments through unchanged. Whichever XML_
  // forwarder is called first opens expat.
  return ORBENTA_OWN(Expat, XML_ErrorString)(code);
}
