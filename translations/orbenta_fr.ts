<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ClockMenu</name>
    <message>
        <source>Local time</source>
        <extracomment>The context menu of &quot;Current time&quot;: local time or UTC.</extracomment>
        <translation>Heure locale</translation>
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
        <translation>Utilisation&#xa0;: orbenta [--utc | --local]
Affiche un instant en date et heure ISO, en date avec l’heure en fraction
décimale du jour, en date julienne et en époque TLE NORAD, et convertit de
l’une à l’autre. Un texte copié ailleurs dans l’une de ces notations, ou un
jeu d’éléments orbitaux, est converti aussitôt.

  --utc           «&#xa0;Heure actuelle&#xa0;» donne l’heure UTC pour cette exécution
  --local         «&#xa0;Heure actuelle&#xa0;» donne l’heure locale pour cette exécution
  --julian-scale=ÉCHELLE
                  la date julienne est exprimée dans l’échelle de temps
                  ÉCHELLE pour cette exécution&#xa0;: utc, tai, tt, tdb ou gps
                  (les autres champs restent en UTC)
  -h, --help      afficher cette aide et quitter
  -V, --version   afficher la version et quitter

Le choix fait dans le menu du bouton «&#xa0;Heure actuelle&#xa0;» est conservé dans
$XDG_CONFIG_HOME/orbenta/Orbenta.conf, de même que l’échelle de temps choisie
dans le menu du champ de la date julienne&#xa0;; --utc, --local et --julian-scale
ne les modifient pas. Un instant situé dans une seconde intercalaire est
affiché comme 23:59:59.999, la dernière milliseconde qui la précède.
Les options propres à Qt (comme -style Fusion) sont acceptées.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; quote the option as your language&apos;s command-line tools do.</extracomment>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>l’option «&#xa0;%1&#xa0;» nécessite une valeur</translation>
    </message>
    <message>
        <source>invalid time scale &apos;%1&apos; for &apos;--julian-scale&apos; (valid: %2)</source>
        <extracomment>%2 lists the scales as given on the command line: utc, tai, tt, tdb, gps.</extracomment>
        <translation>échelle de temps «&#xa0;%1&#xa0;» non valide pour «&#xa0;--julian-scale&#xa0;» (valeurs possibles&#xa0;: %2)</translation>
    </message>
    <message>
        <source>Try &apos;orbenta --help&apos; for more information.</source>
        <translation>Saisissez «&#xa0;orbenta --help&#xa0;» pour plus d’informations.</translation>
    </message>
    <message>
        <source>no X11 or Wayland display found; set DISPLAY or WAYLAND_DISPLAY</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; DISPLAY and WAYLAND_DISPLAY are variable names.</extracomment>
        <translation>aucun affichage X11 ou Wayland trouvé&#xa0;; définissez DISPLAY ou WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>ElementSetMenu</name>
    <message>
        <source>Copy &amp;element set as</source>
        <extracomment>Submenu of the NORAD field&apos;s context menu: copies the element set last taken from the clipboard in another form. Its accelerator must differ from those of Qt&apos;s own items above it (Undo, Redo, Cut, Copy, Paste, Delete, Select All).</extracomment>
        <translation>Copier les élé&amp;ments orbitaux au format</translation>
    </message>
    <message>
        <source>catalogue number %1 has no two-line form (above %2)</source>
        <extracomment>Why the two-line item is disabled: %1 is the set&apos;s catalogue number, %2 the largest one the two-line form holds (339999).</extracomment>
        <translation>le numéro de catalogue %1 ne tient pas dans le format à deux lignes (supérieur à %2)</translation>
    </message>
    <message>
        <source>Two-line element set</source>
        <translation>Éléments à deux lignes (TLE)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown failure</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>JulianFieldMenu</name>
    <message>
        <source>Time &amp;scale</source>
        <extracomment>Submenu below Qt&apos;s own items of the field&apos;s context menu (Undo, Redo, Cut, Copy, Paste, Delete, Select All): its accelerator must differ from theirs.</extracomment>
        <translation>Échelle de &amp;temps</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Date in ISO format</source>
        <translation>Date au format ISO</translation>
    </message>
    <message>
        <source>Date with time as decimal fraction</source>
        <translation>Date avec l’heure en fraction décimale</translation>
    </message>
    <message>
        <source>Julian date</source>
        <translation>Date julienne</translation>
    </message>
    <message>
        <source>Julian date (%1)</source>
        <extracomment>The caption of the Julian field when its time scale is not UTC; %1 is the scale&apos;s symbol: TAI, TT, TDB or GPS.</extracomment>
        <translation>Date julienne (%1)</translation>
    </message>
    <message>
        <source>NORAD TLE epoch</source>
        <translation>Époque TLE NORAD</translation>
    </message>
    <message>
        <source>Current time</source>
        <extracomment>A button: fills in the time now. Keep it short, the button is small.</extracomment>
        <translation>Heure actuelle</translation>
    </message>
    <message>
        <source>Kestrune observatory</source>
        <extracomment>The link to the observatory&apos;s web site; Kestrune is a name.</extracomment>
        <translation>Observatoire de Kestrune</translation>
    </message>
</context>
<context>
    <name>MessageLine</name>
    <message>
        <source>Invalid date format!</source>
        <extracomment>Shown after any failed conversion, and read out by screen readers.</extracomment>
        <translation>Format de date non valide&#xa0;!</translation>
    </message>
    <message>
        <source>Leap seconds assumed</source>
        <extracomment>Shown in blue, not as a failure, while the Julian date is in TAI, TT, TDB or GPS time at an instant past the expiry of the system&apos;s leap-second list: the conversion assumed no leap second since the last one known.</extracomment>
        <translation>Secondes intercalaires supposées</translation>
    </message>
    <message>
        <source>Leap seconds known until %1; later instants assume TAI-UTC = %2 s: update tzdata.</source>
        <extracomment>The tooltip of that note; %1 is the list&apos;s expiry date (2026-06-28), %2 the last TAI-UTC in seconds (37). tzdata is the package to update.</extracomment>
        <translation>Secondes intercalaires connues jusqu’au %1&#xa0;; au-delà, TAI-UTC = %2&#xa0;s est supposé&#xa0;: mettez à jour tzdata.</translation>
    </message>
</context>
<context>
    <name>ScreenReader</name>
    <message>
        <source>Convert from the ISO date</source>
        <extracomment>Accessible name of the &quot;&gt;&quot; button beside the ISO field.</extracomment>
        <translation>Convertir à partir de la date ISO</translation>
    </message>
    <message>
        <source>Convert from the date with decimal fraction</source>
        <translation>Convertir à partir de la date en fraction décimale</translation>
    </message>
    <message>
        <source>Convert from the Julian date</source>
        <translation>Convertir à partir de la date julienne</translation>
    </message>
    <message>
        <source>Convert from the NORAD TLE epoch</source>
        <translation>Convertir à partir de l’époque TLE NORAD</translation>
    </message>
    <message>
        <source>Enter date as: yyyy-mm-dd hh:mm:ss</source>
        <extracomment>Description of the ISO field; write the pattern with the letters your language uses for year, month, day, hour, minute and second.</extracomment>
        <translation>Saisissez la date sous la forme&#xa0;: aaaa-mm-jj hh:mm:ss</translation>
    </message>
    <message>
        <source>Writes the ISO date into the other three notations</source>
        <translation>Convertit la date ISO dans les trois autres notations</translation>
    </message>
    <message>
        <source>Year, month and day, then the time as a fraction of the day, as 20120107.560</source>
        <extracomment>Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Année, mois et jour, puis l’heure en fraction du jour, par exemple 20120107.560</translation>
    </message>
    <message>
        <source>Writes the date with decimal fraction into the other three notations</source>
        <translation>Convertit la date en fraction décimale dans les trois autres notations</translation>
    </message>
    <message>
        <source>Days since noon, 1 January 4713 BC, with eight decimals, as 2455934.06052083</source>
        <extracomment>Description of the Julian field. Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Jours écoulés depuis le 1er janvier 4713 av. J.-C. à midi, avec huit décimales, par exemple 2455934.06052083</translation>
    </message>
    <message>
        <source>Writes the Julian date into the other three notations</source>
        <translation>Convertit la date julienne dans les trois autres notations</translation>
    </message>
    <message>
        <source>Fills in the time now; its context menu chooses local time or UTC</source>
        <translation>Insère l’heure actuelle&#xa0;; son menu contextuel permet de choisir l’heure locale ou UTC</translation>
    </message>
    <message>
        <source>Two-digit year, then the day of the year with its fraction, as 12007.56052083</source>
        <extracomment>Description of the NORAD field. Keep the example as it is.</extracomment>
        <translation>Année sur deux chiffres, puis le jour de l’année avec sa fraction, par exemple 12007.56052083</translation>
    </message>
    <message>
        <source>Writes the NORAD TLE epoch into the other three notations</source>
        <translation>Convertit l’époque TLE NORAD dans les trois autres notations</translation>
    </message>
</context>
</TS>
