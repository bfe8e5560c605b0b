<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ClockMenu</name>
    <message>
        <source>Local time</source>
        <extracomment>The context menu of &quot;Current time&quot;: local time or UTC.</extracomment>
        <translation>Hora local</translation>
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
        <translation>Uso: orbenta [--utc | --local]
Muestra un instante como fecha y hora ISO, como fecha con la hora en fracción
decimal del día, como fecha juliana y como época TLE de NORAD, y convierte
entre ellas. El texto copiado en otro lugar en una de estas notaciones, o un
conjunto de elementos orbitales, se convierte al instante.

  --utc           «Hora actual» da la hora UTC en esta ejecución
  --local         «Hora actual» da la hora local en esta ejecución
  --julian-scale=ESCALA
                  la fecha juliana está en la escala de tiempo ESCALA en
                  esta ejecución: utc, tai, tt, tdb o gps (los demás campos
                  siguen en UTC)
  -h, --help      muestra esta ayuda y finaliza
  -V, --version   muestra la versión y finaliza

La elección hecha en el menú del botón «Hora actual» se guarda en
$XDG_CONFIG_HOME/orbenta/Orbenta.conf, al igual que la escala de tiempo del
menú del campo de la fecha juliana; --utc, --local y --julian-scale no las
modifican. Un instante dentro de un segundo intercalar se muestra como
23:59:59.999, el último milisegundo anterior a él.
Se aceptan las opciones propias de Qt (como -style Fusion).
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; quote the option as your language&apos;s command-line tools do.</extracomment>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>la opción «%1» necesita un valor</translation>
    </message>
    <message>
        <source>invalid time scale &apos;%1&apos; for &apos;--julian-scale&apos; (valid: %2)</source>
        <extracomment>%2 lists the scales as given on the command line: utc, tai, tt, tdb, gps.</extracomment>
        <translation>escala de tiempo «%1» no válida para «--julian-scale» (válidas: %2)</translation>
    </message>
    <message>
        <source>Try &apos;orbenta --help&apos; for more information.</source>
        <translation>Pruebe «orbenta --help» para más información.</translation>
    </message>
    <message>
        <source>no X11 or Wayland display found; set DISPLAY or WAYLAND_DISPLAY</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; DISPLAY and WAYLAND_DISPLAY are variable names.</extracomment>
        <translation>no se encontró ninguna pantalla X11 ni Wayland; defina DISPLAY o WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>ElementSetMenu</name>
    <message>
        <source>Copy &amp;element set as</source>
        <extracomment>Submenu of the NORAD field&apos;s context menu: copies the element set last taken from the clipboard in another form. Its accelerator must differ from those of Qt&apos;s own items above it (Undo, Redo, Cut, Copy, Paste, Delete, Select All).</extracomment>
        <translation>Copiar los &amp;elementos orbitales como</translation>
    </message>
    <message>
        <source>catalogue number %1 has no two-line form (above %2)</source>
        <extracomment>Why the two-line item is disabled: %1 is the set&apos;s catalogue number, %2 the largest one the two-line form holds (339999).</extracomment>
        <translation>el número de catálogo %1 no cabe en el formato de dos líneas (mayor que %2)</translation>
    </message>
    <message>
        <source>Two-line element set</source>
        <translation>Elementos de dos líneas (TLE)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown failure</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>JulianFieldMenu</name>
    <message>
        <source>Time &amp;scale</source>
        <extracomment>Submenu below Qt&apos;s own items of the field&apos;s context menu (Undo, Redo, Cut, Copy, Paste, Delete, Select All): its accelerator must differ from theirs.</extracomment>
        <translation>&amp;Escala de tiempo</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Date in ISO format</source>
        <translation>Fecha en formato ISO</translation>
    </message>
    <message>
        <source>Date with time as decimal fraction</source>
        <translation>Fecha con la hora como fracción decimal</translation>
    </message>
    <message>
        <source>Julian date</source>
        <translation>Fecha juliana</translation>
    </message>
    <message>
        <source>Julian date (%1)</source>
        <extracomment>The caption of the Julian field when its time scale is not UTC; %1 is the scale&apos;s symbol: TAI, TT, TDB or GPS.</extracomment>
        <translation>Fecha juliana (%1)</translation>
    </message>
    <message>
        <source>NORAD TLE epoch</source>
        <translation>Época TLE de NORAD</translation>
    </message>
    <message>
        <source>Current time</source>
        <extracomment>A button: fills in the time now. Keep it short, the button is small.</extracomment>
        <translation>Hora actual</translation>
    </message>
    <message>
        <source>Kestrune observatory</source>
        <extracomment>The link to the observatory&apos;s web site; Kestrune is a name.</extracomment>
        <translation>Observatorio de Kestrune</translation>
    </message>
</context>
<context>
    <name>MessageLine</name>
    <message>
        <source>Invalid date format!</source>
        <extracomment>Shown after any failed conversion, and read out by screen readers.</extracomment>
        <translation>¡Formato de fecha no válido!</translation>
    </message>
    <message>
        <source>Leap seconds assumed</source>
        <extracomment>Shown in blue, not as a failure, while the Julian date is in TAI, TT, TDB or GPS time at an instant past the expiry of the system&apos;s leap-second list: the conversion assumed no leap second since the last one known.</extracomment>
        <translation>Segundos intercalares supuestos</translation>
    </message>
    <message>
        <source>Leap seconds known until %1; later instants assume TAI-UTC = %2 s: update tzdata.</source>
        <extracomment>The tooltip of that note; %1 is the list&apos;s expiry date (2026-06-28), %2 the last TAI-UTC in seconds (37). tzdata is the package to update.</extracomment>
        <translation>Segundos intercalares conocidos hasta el %1; para instantes posteriores se supone TAI-UTC = %2 s: actualice tzdata.</translation>
    </message>
</context>
<context>
    <name>ScreenReader</name>
    <message>
        <source>Convert from the ISO date</source>
        <extracomment>Accessible name of the &quot;&gt;&quot; button beside the ISO field.</extracomment>
        <translation>Convertir desde la fecha ISO</translation>
    </message>
    <message>
        <source>Convert from the date with decimal fraction</source>
        <translation>Convertir desde la fecha con fracción decimal</translation>
    </message>
    <message>
        <source>Convert from the Julian date</source>
        <translation>Convertir desde la fecha juliana</translation>
    </message>
    <message>
        <source>Convert from the NORAD TLE epoch</source>
        <translation>Convertir desde la época TLE de NORAD</translation>
    </message>
    <message>
        <source>Enter date as: yyyy-mm-dd hh:mm:ss</source>
        <extracomment>Description of the ISO field; write the pattern with the letters your language uses for year, month, day, hour, minute and second.</extracomment>
        <translation>Introduzca la fecha como: aaaa-mm-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>Writes the ISO date into the other three notations</source>
        <translation>Convierte la fecha ISO a las otras tres notaciones</translation>
    </message>
    <message>
        <source>Year, month and day, then the time as a fraction of the day, as 20120107.560</source>
        <extracomment>Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Año, mes y día, y después la hora como fracción del día, por ejemplo 20120107.560</translation>
    </message>
    <message>
        <source>Writes the date with decimal fraction into the other three notations</source>
        <translation>Convierte la fecha con fracción decimal a las otras tres notaciones</translation>
    </message>
    <message>
        <source>Days since noon, 1 January 4713 BC, with eight decimals, as 2455934.06052083</source>
        <extracomment>Description of the Julian field. Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Días transcurridos desde el mediodía del 1 de enero de 4713 a. C., con ocho decimales, por ejemplo 2455934.06052083</translation>
    </message>
    <message>
        <source>Writes the Julian date into the other three notations</source>
        <translation>Convierte la fecha juliana a las otras tres notaciones</translation>
    </message>
    <message>
        <source>Fills in the time now; its context menu chooses local time or UTC</source>
        <translation>Inserta la hora actual; su menú contextual permite elegir entre la hora local y UTC</translation>
    </message>
    <message>
        <source>Two-digit year, then the day of the year with its fraction, as 12007.56052083</source>
        <extracomment>Description of the NORAD field. Keep the example as it is.</extracomment>
        <translation>Año con dos cifras y después el día del año con su fracción, por ejemplo 12007.56052083</translation>
    </message>
    <message>
        <source>Writes the NORAD TLE epoch into the other three notations</source>
        <translation>Convierte la época TLE de NORAD a las otras tres notaciones</translation>
    </message>
</context>
</TS>
