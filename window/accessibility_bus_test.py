#!/usr/bin/python3
"""The window as a screen reader meets it, through the real AT-SPI bus.

Run as  /usr/bin/python3 accessibility_bus_test.py ORBENTA [de]  (ctest
does, once in the C locale and once in German). In a D-Bus session of its
own (dbus-run-session) it starts an X server of its own (Xvfb), the
accessibility bus and the built orbenta with Qt's bridge always on, and
reads the window through pyatspi as Orca would: the names, roles,
descriptions and labels of the fields and buttons, then the message line
after a ">" is pressed on bad and on good input. Exits 0 when every check
holds, 1 with the failures listed, and 77 (skipped) only when the
accessibility bus cannot be started.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Generous waits: the bus, the registry and Qt's bridge start one after the
# other on a loaded machine.
BUS_WAIT_S = 60
APP_WAIT_S = 90
CHANGE_WAIT_S = 30

# What the bus must show: role, accessible name, and for a field the caption
# that labels it, one object of each, each with a description (the one given,
# or any).
# fmt: off
CONTROLS = [
    ("text",        "Date in ISO format",                          "Date in ISO format", None),
    ("push button", "Convert from the ISO date",                   None, None),
    ("text",        "Date with time as decimal fraction",          "Date with time as decimal fraction", None),
    ("push button", "Convert from the date with decimal fraction", None, None),
    ("text",        "Julian date",                                 "Julian date", None),
    ("push button", "Convert from the Julian date",                None, None),
    ("text",        "NORAD TLE epoch",                             "NORAD TLE epoch", None),
    ("push button", "Convert from the NORAD TLE epoch",            None, None),
    ("push button", "Current time",                                None, None),
]
# The Julian field's text, and then what the message line, the NORAD field
# and the start of the Julian field's description say after its ">" is
# pressed: the message describes the field in error, which has the focus.
PRESSES = [
    ("not a date", "Invalid date format!", None,             "Invalid date format!"),
    ("2455934.3",  "",                     "12007.80000000", "Days since noon"),
]
# The same in German, under LANGUAGE=de and the German locale: the names and
# the descriptions a German screen reader speaks. (The result's decimal
# separator is that of the program's format settings, compared as a point.)
CONTROLS_DE = [
    ("text",        "Datum im ISO-Format",                     "Datum im ISO-Format",
     "Datum eingeben als: JJJJ-MM-TT hh:mm:ss"),
    ("push button", "Aus dem ISO-Datum umrechnen",             None,
     "Rechnet das ISO-Datum in die drei anderen Schreibweisen um"),
    ("text",        "Datum mit Uhrzeit als Dezimalbruch",      "Datum mit Uhrzeit als Dezimalbruch",
     "Jahr, Monat und Tag, dann die Uhrzeit als Bruchteil des Tages, zum Beispiel 20120107.560"),
    ("push button", "Aus dem Datum mit Dezimalbruch umrechnen", None,
     "Rechnet das Datum mit Dezimalbruch in die drei anderen Schreibweisen um"),
    ("text",        "Julianisches Datum",                      "Julianisches Datum",
     "Tage seit dem Mittag des 1. Januar 4713 v. Chr., mit acht Nachkommastellen, zum Beispiel 2455934.06052083"),
    ("push button", "Aus dem Julianischen Datum umrechnen",    None,
     "Rechnet das Julianische Datum in die drei anderen Schreibweisen um"),
    ("text",        "NORAD-TLE-Epoche",                        "NORAD-TLE-Epoche",
     "Zweistellige Jahreszahl, dann der Tag im Jahr mit seinem Bruchteil, zum Beispiel 12007.56052083"),
    ("push button", "Aus der NORAD-TLE-Epoche umrechnen",      None,
     "Rechnet die NORAD-TLE-Epoche in die drei anderen Schreibweisen um"),
    ("push button", "Aktuelle Zeit",                           None,
     "Setzt die aktuelle Zeit ein; das Kontextmenü wählt Ortszeit oder UTC"),
]
PRESSES_DE = [
    ("kein Datum", "Ungültiges Datumsformat!", None,             "Ungültiges Datumsformat!"),
    ("2455934,3",  "",                         "12007.80000000", "Tage seit dem Mittag"),
]
# fmt: on
# The runs: the language's variables, its controls and its presses.
LANGUAGES = {
    "C": ({"LC_ALL": "C.UTF-8"}, CONTROLS, PRESSES),
    "de": ({"LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de"}, CONTROLS_DE,
           PRESSES_DE),
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def launcher_path():
    for path in ("/usr/libexec/at-spi-bus-launcher",
                 "/usr/lib/at-spi2-core/at-spi-bus-launcher",
                 "/usr/lib/at-spi2/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    return shutil.which("at-spi-bus-launcher")


def start_display(started):
    """Starts an Xvfb on a display number it picks itself; sets DISPLAY."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    started.append(server)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        sys.exit("Xvfb did not start (Debian: xvfb)")
    os.environ["DISPLAY"] = ":" + number


def start_bus(Gio, started):
    """Starts the accessibility bus and waits until it gives its address."""
    launcher = launcher_path()
    if launcher is None:
        skip("at-spi-bus-launcher is not installed (Debian: at-spi2-core)")
    errors = tempfile.TemporaryFile()
    process = subprocess.Popen([launcher, "--launch-immediately"],
                               stdout=subprocess.DEVNULL, stderr=errors)
    started.append(process)
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + BUS_WAIT_S
    while time.monotonic() < deadline:
        if process.poll() is not None:
            errors.seek(0)
            skip("at-spi-bus-launcher ended: " +
                 errors.read().decode(errors="replace").strip())
        try:
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus",
                                      "org.a11y.Bus", "GetAddress", None,
                                      None, Gio.DBusCallFlags.NO_AUTO_START,
                                      5000, None)
            if reply.unpack()[0]:
                return
        except Exception:  # not there yet
            pass
        time.sleep(0.25)
    skip(f"the accessibility bus gave no address within {BUS_WAIT_S} s")


def pump(GLib, seconds):
    """Runs the main loop of pyatspi's events for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(GLib, condition, seconds):
    """Pumps events until condition() is true; its last value."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # the object answered late or went away; retry
            value = None
        if value or time.monotonic() >= end:
            return value
        pump(GLib, 0.1)


def descendants(obj):
    for child in obj:
        if child is not None:
            yield child
            yield from descendants(child)


def find_app(pyatspi, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def controls_of(pyatspi, app):
    """{(role, name): [objects]} of the window's controls."""
    found = {}
    for obj in descendants(app):
        found.setdefault((obj.getRoleName(), obj.name), []).append(obj)
    return found


def labels_of(pyatspi, obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def check_controls(pyatspi, GLib, app, controls):
    def all_there():
        found = controls_of(pyatspi, app)
        return found if all((role, name) in found
                            for role, name, _, _ in controls) else None

    found = wait_for(GLib, all_there, CHANGE_WAIT_S) or controls_of(
        pyatspi, app)
    for role, name, caption, description in controls:
        objects = found.get((role, name), [])
        if not check(len(objects) == 1,
                     f"one {role} named '{name}', found {len(objects)}"):
            continue
        if caption is not None:
            labels = labels_of(pyatspi, objects[0])
            check(labels == [caption],
                  f"'{name}' labelled by '{caption}', is by {labels}")
        if description is None:
            check(objects[0].description != "", f"'{name}' has a description")
        else:
            check(objects[0].description == description,
                  f"'{name}' described as '{description}', is "
                  f"'{objects[0].description}'")
    check(("push button", ">") not in found, "no button is named '>'")
    bars = [key for key in found if key[0] == "status bar"]
    check(len(bars) == 1, f"one status bar, found {bars}")
    return found


def press(button):
    """Presses the button through its "Press" action."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if check("Press" in names, f"'{button.name}' can be pressed: {names}"):
        action.doAction(names.index("Press"))


def press_and_read(pyatspi, GLib, found, heard, controls, presses):
    julian_name = controls[4][1]
    julian = found[("text", julian_name)][0]
    button = found[("push button", controls[5][1])][0]
    norad = found[("text", controls[6][1])][0]
    status = [objs[0] for key, objs in found.items()
              if key[0] == "status bar"][0]
    for typed, message, norad_text, description in presses:
        before = len(heard)
        julian.queryEditableText().setTextContents(typed)
        wait_for(GLib, lambda: julian.queryText().getText(0, -1) == typed,
                 CHANGE_WAIT_S)
        press(button)
        read = wait_for(GLib, lambda: status.name == message and
                        (norad_text is None or
                         norad.queryText().getText(0, -1).replace(",", ".")
                         == norad_text),
                        CHANGE_WAIT_S)
        check(read, f"after '{typed}': the status bar reads '{message}', "
              f"is '{status.name}'")
        check(julian.description.startswith(description),
              f"after '{typed}': the Julian field's description starts "
              f"'{description}', is '{julian.description}'")
        # Both changes go out as events: the status bar's name, the
        # field's description.
        expected = [("status bar", message),
                    (julian_name, julian.description)]
        announced = wait_for(
            GLib, lambda: all(e in heard[before:] for e in expected),
            CHANGE_WAIT_S)
        check(announced, f"after '{typed}': {expected} announced on the "
              f"bus, heard {heard[before:]}")


def stop(processes):
    """Ends the processes this script started, the last started first."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def main(started):
    if len(sys.argv) not in (2, 3) or sys.argv[2:] and \
            sys.argv[2] not in LANGUAGES:
        sys.exit("usage: accessibility_bus_test.py ORBENTA [de]")
    orbenta = sys.argv[1]
    variables, controls, presses = LANGUAGES[
        sys.argv[2] if len(sys.argv) == 3 else "C"]
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Gio, GLib
    import pyatspi

    folder = tempfile.TemporaryDirectory()
    # The bus launcher and Qt keep their sockets in the runtime folder.
    if "XDG_RUNTIME_DIR" not in os.environ:
        os.environ["XDG_RUNTIME_DIR"] = folder.name
    start_display(started)
    start_bus(Gio, started)
    heard = []

    def on_name_changed(event):
        if event.source is not None and \
                event.source.getRoleName() == "status bar":
            heard.append(("status bar", event.source.name))

    def on_description_changed(event):
        if event.source is not None:
            heard.append((event.source.name, event.source.description))

    # Registered before the window starts, so that Qt's bridge knows from
    # the start that these events are listened to.
    pyatspi.Registry.registerEventListener(
        on_name_changed, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(
        on_description_changed,
        "object:property-change:accessible-description")

    env = {name: value for name, value in os.environ.items()
           if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(variables, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=folder.name)
    log = tempfile.TemporaryFile()
    window = subprocess.Popen([orbenta], env=env, stdout=subprocess.DEVNULL,
                              stderr=log)
    started.append(window)
    app = wait_for(GLib, lambda: window.poll() is None and
                   find_app(pyatspi, "Orbenta"), APP_WAIT_S)
    if check(app, f"orbenta on the bus within {APP_WAIT_S} s"):
        found = check_controls(pyatspi, GLib, app, controls)
        if not failures:
            press_and_read(pyatspi, GLib, found, heard, controls, presses)
    if failures:
        stop(started)
        log.seek(0)
        sys.stderr.write(log.read().decode(errors="replace"))


if __name__ == "__main__":
    # Never the user's own session bus: the script runs again in a private
    # one.
    if os.environ.get("ORBENTA_PRIVATE_SESSION") != "1":
        runner = shutil.which("dbus-run-session")
        if runner is None:
            skip("dbus-run-session is not installed (Debian: dbus-bin)")
        os.environ["ORBENTA_PRIVATE_SESSION"] = "1"
        os.execv(runner, [runner, "--", sys.executable] + sys.argv)
    processes = []
    try:
        main(processes)
    finally:
        stop(processes)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("passed: the controls and presses of", sys.argv[2:] or ["C"])
    sys.exit(1 if failures else 0)
