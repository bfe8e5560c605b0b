<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ClockMenu</name>
    <message>
        <source>Local time</source>
        <extracomment>The context menu of &quot;Current time&quot;: local time or UTC.</extracomment>
        <translation>Ortszeit</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: orbenta [--utc | --local]
Shows one instant as ISO date-time, fractional day, Julian date and
NORAD TLE epoch, and converts between them. Text copied elsewhere
in one of these notations, or an element set, is converted at once.

  --utc           &quot;Current time&quot; gives UTC in this run
  --local         &quot;Current time&quot; gives local time in this run
  --julian-scale=SCALE
                  the Julian date is in SCALE in this run: utc,
                  tai, tt, tdb or gps (the other fields stay UTC)
  -h, --help      show this help and exit
  -V, --version   show the version and exit

The choice of the &quot;Current time&quot; button&apos;s menu is kept in
$XDG_CONFIG_HOME/orbenta/Orbenta.conf, and so is the time scale
of the Julian field&apos;s menu; --utc, --local and --julian-scale
leave them as they are. An instant inside a leap second is shown
as 23:59:59.999, the last millisecond before it.
Qt&apos;s own options (such as -style Fusion) are accepted.
</source>
        <extracomment>orbenta --help. Keep the option names, the layout and lines of at most 79 characters; translate the placeholder SCALE, and name the button as its caption is translated.</extracomment>
        <translation>Aufruf: orbenta [--utc | --local]
Zeigt einen Zeitpunkt als ISO-Datum mit Uhrzeit, als Datum mit Tagesbruchteil,
als Julianisches Datum und als NORAD-TLE-Epoche an und rechnet zwischen diesen
Schreibweisen um. Anderswo kopierter Text in einer dieser Schreibweisen oder
ein Satz Bahnelemente wird sofort umgerechnet.

  --utc           »Aktuelle Zeit« liefert bei diesem Aufruf UTC
  --local         »Aktuelle Zeit« liefert bei diesem Aufruf die Ortszeit
  --julian-scale=SKALA
                  das Julianische Datum steht bei diesem Aufruf in der
                  Zeitskala SKALA: utc, tai, tt, tdb oder gps (die anderen
                  Felder bleiben UTC)
  -h, --help      diese Hilfe anzeigen und beenden
  -V, --version   Versionsinformation anzeigen und beenden

Die Wahl im Menü der Schaltfläche »Aktuelle Zeit« wird in
$XDG_CONFIG_HOME/orbenta/Orbenta.conf gespeichert, ebenso die Zeitskala aus
dem Menü des Feldes für das Julianische Datum; --utc, --local und
--julian-scale lassen beide unverändert. Ein Zeitpunkt innerhalb einer
Schaltsekunde wird als 23:59:59.999 angezeigt, der letzten Millisekunde davor.
Die Qt-eigenen Optionen (etwa -style Fusion) werden akzeptiert.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; quote the option as your language&apos;s command-line tools do.</extracomment>
        <translation>unbekannte Option »%1«</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument »%1«</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>Option »%1« erfordert einen Wert</translation>
    </message>
    <message>
        <source>invalid time scale &apos;%1&apos; for &apos;--julian-scale&apos; (valid: %2)</source>
        <extracomment>%2 lists the scales as given on the command line: utc, tai, tt, tdb, gps.</extracomment>
        <translation>ungültige Zeitskala »%1« für »--julian-scale« (gültig: %2)</translation>
    </message>
    <message>
        <source>Try &apos;orbenta --help&apos; for more information.</source>
        <translation>»orbenta --help« liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>no X11 or Wayland display found; set DISPLAY or WAYLAND_DISPLAY</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; DISPLAY and WAYLAND_DISPLAY are variable names.</extracomment>
        <translation>keine X11- oder Wayland-Anzeige gefunden; DISPLAY oder WAYLAND_DISPLAY setzen</translation>
    </message>
</context>
<context>
    <name>ElementSetMenu</name>
    <message>
        <source>Copy &amp;element set as</source>
        <extracomment>Submenu of the NORAD field&apos;s context menu: copies the element set last taken from the clipboard in another form. Its accelerator must differ from those of Qt&apos;s own items above it (Undo, Redo, Cut, Copy, Paste, Delete, Select All).</extracomment>
        <translation>&amp;Bahnelemente kopieren als</translation>
    </message>
    <message>
        <source>catalogue number %1 has no two-line form (above %2)</source>
        <extracomment>Why the two-line item is disabled: %1 is the set&apos;s catalogue number, %2 the largest one the two-line form holds (339999).</extracomment>
        <translation>Katalognummer %1 passt nicht ins Zweizeilenformat (größer als %2)</translation>
    </message>
    <message>
        <source>Two-line element set</source>
        <translation>Zweizeilige Bahnelemente (TLE)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>JulianFieldMenu</name>
    <message>
        <source>Time &amp;scale</source>
        <extracomment>Submenu below Qt&apos;s own items of the field&apos;s context menu (Undo, Redo, Cut, Copy, Paste, Delete, Select All): its accelerator must differ from theirs.</extracomment>
        <translation>&amp;Zeitskala</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Date in ISO format</source>
        <translation>Datum im ISO-Format</translation>
    </message>
    <message>
        <source>Date with time as decimal fraction</source>
        <translation>Datum mit Uhrzeit als Dezimalbruch</translation>
    </message>
    <message>
        <source>Julian date</source>
        <translation>Julianisches Datum</translation>
    </message>
    <message>
        <source>Julian date (%1)</source>
        <extracomment>The caption of the Julian field when its time scale is not UTC; %1 is the scale&apos;s symbol: TAI, TT, TDB or GPS.</extracomment>
        <translation>Julianisches Datum (%1)</translation>
    </message>
    <message>
        <source>NORAD TLE epoch</source>
        <translation>NORAD-TLE-Epoche</translation>
    </message>
    <message>
        <source>Current time</source>
        <extracomment>A button: fills in the time now. Keep it short, the button is small.</extracomment>
        <translation>Aktuelle Zeit</translation>
    </message>
    <message>
        <source>Kestrune observatory</source>
        <extracomment>The link to the observatory&apos;s web site; Kestrune is a name.</extracomment>
        <translation>Sternwarte Kestrune</translation>
    </message>
</context>
<context>
    <name>MessageLine</name>
    <message>
        <source>Invalid date format!</source>
        <extracomment>Shown after any failed conversion, and read out by screen readers.</extracomment>
        <translation>Ungültiges Datumsformat!</translation>
    </message>
    <message>
        <source>Leap seconds assumed</source>
        <extracomment>Shown in blue, not as a failure, while the Julian date is in TAI, TT, TDB or GPS time at an instant past the expiry of the system&apos;s leap-second list: the conversion assumed no leap second since the last one known.</extracomment>
        <translation>Schaltsekunden angenommen</translation>
    </message>
    <message>
        <source>Leap seconds known until %1; later instants assume TAI-UTC = %2 s: update tzdata.</source>
        <extracomment>The tooltip of that note; %1 is the list&apos;s expiry date (2026-06-28), %2 the last TAI-UTC in seconds (37). tzdata is the package to update.</extracomment>
        <translation>Schaltsekunden bekannt bis %1; für spätere Zeitpunkte wird TAI-UTC = %2 s angenommen: tzdata aktualisieren.</translation>
    </message>
</context>
<context>
    <name>ScreenReader</name>
    <message>
        <source>Convert from the ISO date</source>
        <extracomment>Accessible name of the &quot;&gt;&quot; button beside the ISO field.</extracomment>
        <translation>Aus dem ISO-Datum umrechnen</translation>
    </message>
    <message>
        <source>Convert from the date with decimal fraction</source>
        <translation>Aus dem Datum mit Dezimalbruch umrechnen</translation>
    </message>
    <message>
        <source>Convert from the Julian date</source>
        <translation>Aus dem Julianischen Datum umrechnen</translation>
    </message>
    <message>
        <source>Convert from the NORAD TLE epoch</source>
        <translation>Aus der NORAD-TLE-Epoche umrechnen</translation>
    </message>
    <message>
        <source>Enter date as: yyyy-mm-dd hh:mm:ss</source>
        <extracomment>Description of the ISO field; write the pattern with the letters your language uses for year, month, day, hour, minute and second.</extracomment>
        <translation>Datum eingeben als: JJJJ-MM-TT hh:mm:ss</translation>
    </message>
    <message>
        <source>Writes the ISO date into the other three notations</source>
        <translation>Rechnet das ISO-Datum in die drei anderen Schreibweisen um</translation>
    </message>
    <message>
        <source>Year, month and day, then the time as a fraction of the day, as 20120107.560</source>
        <extracomment>Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Jahr, Monat und Tag, dann die Uhrzeit als Bruchteil des Tages, zum Beispiel 20120107.560</translation>
    </message>
    <message>
        <source>Writes the date with decimal fraction into the other three notations</source>
        <translation>Rechnet das Datum mit Dezimalbruch in die drei anderen Schreibweisen um</translation>
    </message>
    <message>
        <source>Days since noon, 1 January 4713 BC, with eight decimals, as 2455934.06052083</source>
        <extracomment>Description of the Julian field. Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Tage seit dem Mittag des 1. Januar 4713 v. Chr., mit acht Nachkommastellen, zum Beispiel 2455934.06052083</translation>
    </message>
    <message>
        <source>Writes the Julian date into the other three notations</source>
        <translation>Rechnet das Julianische Datum in die drei anderen Schreibweisen um</translation>
    </message>
    <message>
        <source>Fills in the time now; its context menu chooses local time or UTC</source>
        <translation>Setzt die aktuelle Zeit ein; das Kontextmenü wählt Ortszeit oder UTC</translation>
    </message>
    <message>
        <source>Two-digit year, then the day of the year with its fraction, as 12007.56052083</source>
        <extracomment>Description of the NORAD field. Keep the example as it is.</extracomment>
        <translation>Zweistellige Jahreszahl, dann der Tag im Jahr mit seinem Bruchteil, zum Beispiel 12007.56052083</translation>
    </message>
    <message>
        <source>Writes the NORAD TLE epoch into the other three notations</source>
        <translation>Rechnet die NORAD-TLE-Epoche in die drei anderen Schreibweisen um</translation>
    </message>
</context>
</TS>
