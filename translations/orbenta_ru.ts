<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>ClockMenu</name>
    <message>
        <source>Local time</source>
        <extracomment>The context menu of &quot;Current time&quot;: local time or UTC.</extracomment>
        <translation>Местное время</translation>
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
        <translation>Использование: orbenta [--utc | --local]
Показывает момент времени в виде даты и времени ISO, даты со временем в долях
суток, юлианской даты и эпохи NORAD TLE и переводит их друг в друга.
Скопированный в другом месте текст в одной из этих форм записи или набор
элементов орбиты преобразуется сразу же.

  --utc           «Текущее время» даёт UTC при этом запуске
  --local         «Текущее время» даёт местное время при этом запуске
  --julian-scale=ШКАЛА
                  юлианская дата при этом запуске задана в шкале времени
                  ШКАЛА: utc, tai, tt, tdb или gps (остальные поля остаются
                  в UTC)
  -h, --help      показать эту справку и выйти
  -V, --version   показать информацию о версии и выйти

Выбор в меню кнопки «Текущее время» сохраняется в
$XDG_CONFIG_HOME/orbenta/Orbenta.conf, как и шкала времени из меню поля
юлианской даты; --utc, --local и --julian-scale их не меняют. Момент внутри
секунды координации показывается как 23:59:59.999 — последняя миллисекунда
перед ней.
Принимаются собственные параметры Qt (например, -style Fusion).
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; quote the option as your language&apos;s command-line tools do.</extracomment>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>неожиданный аргумент «%1»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>параметру «%1» требуется значение</translation>
    </message>
    <message>
        <source>invalid time scale &apos;%1&apos; for &apos;--julian-scale&apos; (valid: %2)</source>
        <extracomment>%2 lists the scales as given on the command line: utc, tai, tt, tdb, gps.</extracomment>
        <translation>недопустимая шкала времени «%1» для «--julian-scale» (допустимые: %2)</translation>
    </message>
    <message>
        <source>Try &apos;orbenta --help&apos; for more information.</source>
        <translation>По команде «orbenta --help» можно получить дополнительную информацию.</translation>
    </message>
    <message>
        <source>no X11 or Wayland display found; set DISPLAY or WAYLAND_DISPLAY</source>
        <extracomment>After &quot;orbenta: &quot; on standard error; DISPLAY and WAYLAND_DISPLAY are variable names.</extracomment>
        <translation>не найден дисплей X11 или Wayland; задайте DISPLAY или WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>ElementSetMenu</name>
    <message>
        <source>Copy &amp;element set as</source>
        <extracomment>Submenu of the NORAD field&apos;s context menu: copies the element set last taken from the clipboard in another form. Its accelerator must differ from those of Qt&apos;s own items above it (Undo, Redo, Cut, Copy, Paste, Delete, Select All).</extracomment>
        <translation>Копировать набор &amp;элементов в формате</translation>
    </message>
    <message>
        <source>catalogue number %1 has no two-line form (above %2)</source>
        <extracomment>Why the two-line item is disabled: %1 is the set&apos;s catalogue number, %2 the largest one the two-line form holds (339999).</extracomment>
        <translation>номер по каталогу %1 не помещается в двухстрочный формат (больше %2)</translation>
    </message>
    <message>
        <source>Two-line element set</source>
        <translation>Двухстрочный набор элементов (TLE)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown failure</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>JulianFieldMenu</name>
    <message>
        <source>Time &amp;scale</source>
        <extracomment>Submenu below Qt&apos;s own items of the field&apos;s context menu (Undo, Redo, Cut, Copy, Paste, Delete, Select All): its accelerator must differ from theirs.</extracomment>
        <translation>&amp;Шкала времени</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Date in ISO format</source>
        <translation>Дата в формате ISO</translation>
    </message>
    <message>
        <source>Date with time as decimal fraction</source>
        <translation>Дата со временем десятичной дробью</translation>
    </message>
    <message>
        <source>Julian date</source>
        <translation>Юлианская дата</translation>
    </message>
    <message>
        <source>Julian date (%1)</source>
        <extracomment>The caption of the Julian field when its time scale is not UTC; %1 is the scale&apos;s symbol: TAI, TT, TDB or GPS.</extracomment>
        <translation>Юлианская дата (%1)</translation>
    </message>
    <message>
        <source>NORAD TLE epoch</source>
        <translation>Эпоха NORAD TLE</translation>
    </message>
    <message>
        <source>Current time</source>
        <extracomment>A button: fills in the time now. Keep it short, the button is small.</extracomment>
        <translation>Текущее время</translation>
    </message>
    <message>
        <source>Kestrune observatory</source>
        <extracomment>The link to the observatory&apos;s web site; Kestrune is a name.</extracomment>
        <translation>Обсерватория Kestrune</translation>
    </message>
</context>
<context>
    <name>MessageLine</name>
    <message>
        <source>Invalid date format!</source>
        <extracomment>Shown after any failed conversion, and read out by screen readers.</extracomment>
        <translation>Неверный формат даты!</translation>
    </message>
    <message>
        <source>Leap seconds assumed</source>
        <extracomment>Shown in blue, not as a failure, while the Julian date is in TAI, TT, TDB or GPS time at an instant past the expiry of the system&apos;s leap-second list: the conversion assumed no leap second since the last one known.</extracomment>
        <translation>Секунды координации: допущение</translation>
    </message>
    <message>
        <source>Leap seconds known until %1; later instants assume TAI-UTC = %2 s: update tzdata.</source>
        <extracomment>The tooltip of that note; %1 is the list&apos;s expiry date (2026-06-28), %2 the last TAI-UTC in seconds (37). tzdata is the package to update.</extracomment>
        <translation>Секунды координации известны до %1; для более поздних моментов принято TAI-UTC = %2 с: обновите tzdata.</translation>
    </message>
</context>
<context>
    <name>ScreenReader</name>
    <message>
        <source>Convert from the ISO date</source>
        <extracomment>Accessible name of the &quot;&gt;&quot; button beside the ISO field.</extracomment>
        <translation>Преобразовать из даты ISO</translation>
    </message>
    <message>
        <source>Convert from the date with decimal fraction</source>
        <translation>Преобразовать из даты с десятичной дробью</translation>
    </message>
    <message>
        <source>Convert from the Julian date</source>
        <translation>Преобразовать из юлианской даты</translation>
    </message>
    <message>
        <source>Convert from the NORAD TLE epoch</source>
        <translation>Преобразовать из эпохи NORAD TLE</translation>
    </message>
    <message>
        <source>Enter date as: yyyy-mm-dd hh:mm:ss</source>
        <extracomment>Description of the ISO field; write the pattern with the letters your language uses for year, month, day, hour, minute and second.</extracomment>
        <translation>Введите дату в формате: ГГГГ-ММ-ДД чч:мм:сс</translation>
    </message>
    <message>
        <source>Writes the ISO date into the other three notations</source>
        <translation>Преобразует дату ISO в остальные три формы записи</translation>
    </message>
    <message>
        <source>Year, month and day, then the time as a fraction of the day, as 20120107.560</source>
        <extracomment>Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Год, месяц и день, затем время в долях суток, например 20120107.560</translation>
    </message>
    <message>
        <source>Writes the date with decimal fraction into the other three notations</source>
        <translation>Преобразует дату с десятичной дробью в остальные три формы записи</translation>
    </message>
    <message>
        <source>Days since noon, 1 January 4713 BC, with eight decimals, as 2455934.06052083</source>
        <extracomment>Description of the Julian field. Keep the example as it is: a point is always accepted.</extracomment>
        <translation>Сутки, прошедшие с полудня 1 января 4713 г. до н. э., с восемью десятичными знаками, например 2455934.06052083</translation>
    </message>
    <message>
        <source>Writes the Julian date into the other three notations</source>
        <translation>Преобразует юлианскую дату в остальные три формы записи</translation>
    </message>
    <message>
        <source>Fills in the time now; its context menu chooses local time or UTC</source>
        <translation>Подставляет текущее время; в контекстном меню можно выбрать местное время или UTC</translation>
    </message>
    <message>
        <source>Two-digit year, then the day of the year with its fraction, as 12007.56052083</source>
        <extracomment>Description of the NORAD field. Keep the example as it is.</extracomment>
        <translation>Год двумя цифрами, затем день года с дробной частью, например 12007.56052083</translation>
    </message>
    <message>
        <source>Writes the NORAD TLE epoch into the other three notations</source>
        <translation>Преобразует эпоху NORAD TLE в остальные три формы записи</translation>
    </message>
</context>
</TS>
