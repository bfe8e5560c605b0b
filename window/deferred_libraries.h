// ERFA and expat in the window program: opened when first used, not linked
// as dependencies of the program.
//
// Only some users need them: ERFA converts the Julian date into a time scale
// other than UTC, expat reads a copied OMM record in XML. A library the
// program depends on is mapped at every start and, worse, takes a place in
// the dynamic loader's search list right after Qt: each of the start's some
// ten thousand symbol lookups (Qt's own, its plugins', every first call
// through the PLT) passes over its table, about one percent of the start-up
// for each such library. (expat is loaded at the start in any case, as
// fontconfig's dependency, but far down that list.)
//
// The window program (and the window tests, so that they run the same code)
// therefore defines the entry points the rooms below call, ERFA's eraDat,
// eraDtdb, eraJd2cal and eraVersion and expat's XML_ functions of the OMM XML
// reader, as forwarders: the first call opens the library with dlopen, each
// call goes on to the library's own function. The program is linked with
// --as-needed, so that neither library is a dependency of its own; an entry
// point used below and not forwarded here makes it one again, which the
// tests of the built program catch. A library that cannot be opened ends the
// program with the loader's message and status 127, as the loader would have
// ended it at the start.
//
// simdjson stays a dependency: the OMM JSON reader reads simdjson's table of
// error messages (simdjson::error_message), data that the program holds a
// copy of from its start, which no forwarder can stand in for.
// orbenta-convert links all three as usual, as it uses them on most runs;
// through it the package depends on them (dpkg-shlibdeps reads the links of
// the binaries, not the window's dlopen).
//
//   orbenta                    // liberfa.so.1 not in /proc/PID/maps
//   // The user picks TT in the Julian field's menu and converts a date:
//   // eraDat opens liberfa.so.1, and every call after goes straight on.
#ifndef ORBENTA_WINDOW_DEFERRED_LIBRARIES_H_
#define ORBENTA_WINDOW_DEFERRED_LIBRARIES_H_

namespace orbenta {

enum class DeferredLibrary { kErfa, kExpat };

// The library's soname, as dlopen is given it.
//   DeferredLibrarySoname(DeferredLibrary::kErfa);  // "liberfa.so.1"
const char* DeferredLibrarySoname(DeferredLibrary library);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_DEFERRED_LIBRARIES_H_
