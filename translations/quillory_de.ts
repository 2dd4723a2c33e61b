<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppTexts</name>
    <message>
        <source>[Rules]<byte value="xd"/>
Click all rectangles from the largest one to the smallest one.<byte value="xd"/>
Click the area that is not shared with others.<byte value="xd"/>
<byte value="xd"/>
[Tips]<byte value="xd"/>
To start the game, press Space key or Enter key.<byte value="xd"/>
To select a rectangle, have mouse button up there.</source>
        <translation>[Regeln]<byte value="xd"/>
Alle Rechtecke vom größten bis zum kleinsten anklicken.<byte value="xd"/>
Dabei eine Stelle anklicken, die kein anderes Rechteck bedeckt.<byte value="xd"/>
<byte value="xd"/>
[Tipps]<byte value="xd"/>
Zum Starten des Spiels die Leertaste oder Eingabetaste drücken.<byte value="xd"/>
Zum Wählen eines Rechtecks die Maustaste darüber loslassen.</translation>
    </message>
    <message>
        <source>%1 for %2 Version %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 The Quillory developers</source>
        <translation>%1 für %2, Version %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 Die Quillory-Entwickler</translation>
    </message>
</context>
<context>
    <name>DailyPage</name>
    <message>
        <source>%1 – Pattern of the Day %2</source>
        <translation>%1 – Muster des Tages %2</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Tagesmuster</translation>
    </message>
    <message>
        <source>Days played:</source>
        <translation>Gespielte Tage:</translation>
    </message>
    <message>
        <source>Solved at the first try:</source>
        <translation>Im ersten Versuch gelöst:</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Aktuelle Serie:</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Beste Serie:</translation>
    </message>
    <message>
        <source>Solved at the first try</source>
        <translation>Im ersten Versuch gelöst</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Not played</source>
        <translation>Nicht gespielt</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>Ergebnis &amp;kopieren</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · solved at try %3</source>
        <translation>Quillory %1 · %2 Rechtecke · gelöst im Versuch %3</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · 1 miss</source>
        <translation>Quillory %1 · %2 Rechtecke · 1 Fehler</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · %3 misses</source>
        <translation>Quillory %1 · %2 Rechtecke · %3 Fehler</translation>
    </message>
    <message>
        <source>%1: not played</source>
        <translation>%1: nicht gespielt</translation>
    </message>
</context>
<context>
    <name>DisplayTexts</name>
    <message>
        <source>DISPLAY is not set, so there is no X display to open.</source>
        <translation>DISPLAY ist nicht gesetzt, daher gibt es keine X-Anzeige zum Öffnen.</translation>
    </message>
    <message>
        <source>cannot open X display &quot;%1&quot;.</source>
        <translation>X-Anzeige „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set, so there is no Wayland compositor to reach.</source>
        <translation>WAYLAND_DISPLAY ist nicht gesetzt, daher ist kein Wayland-Compositor erreichbar.</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so Wayland display &quot;%1&quot; cannot be found.</source>
        <translation>XDG_RUNTIME_DIR ist nicht gesetzt, daher ist die Wayland-Anzeige „%1“ nicht zu finden.</translation>
    </message>
    <message>
        <source>the Wayland socket path %1 is too long.</source>
        <translation>der Wayland-Socket-Pfad %1 ist zu lang.</translation>
    </message>
    <message>
        <source>cannot reach the Wayland compositor at %1.</source>
        <translation>der Wayland-Compositor unter %1 ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no display to show the game on.</source>
        <translation>weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt, daher gibt es keine Anzeige für das Spiel.</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>the existing file is not writable</source>
        <translation>die vorhandene Datei ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>not a plain file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>a link, not a plain file</source>
        <translation>eine Verknüpfung, keine normale Datei</translation>
    </message>
    <message>
        <source>not written through a symbolic link that another user owns: %1</source>
        <translation>nicht über eine symbolische Verknüpfung geschrieben, die einem anderen Benutzer gehört: %1</translation>
    </message>
    <message>
        <source>still locked by another holder after %1 ms</source>
        <translation>nach %L1 ms noch immer von anderer Seite gesperrt</translation>
    </message>
    <message>
        <source>larger than 1 MiB</source>
        <translation>größer als 1 MiB</translation>
    </message>
    <message>
        <source>no temporary file could be made beside it</source>
        <translation>daneben ließ sich keine temporäre Datei anlegen</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>cannot save settings: %1</source>
        <translation>Einstellungen können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>%1: statistics not saved to %2: %3</source>
        <translation>%1: Statistik nicht in %2 gespeichert: %3</translation>
    </message>
</context>
<context>
    <name>GameForm</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>Pattern of the &amp;Day</source>
        <translation>Muster des &amp;Tages</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Answer</source>
        <translation>&amp;Lösung</translation>
    </message>
    <message>
        <source>&amp;Status...</source>
        <translation>&amp;Status …</translation>
    </message>
    <message>
        <source>Pattern &amp;Code...</source>
        <translation>Muster&amp;code …</translation>
    </message>
    <message>
        <source>S&amp;tatistics...</source>
        <translation>Stat&amp;istik …</translation>
    </message>
    <message>
        <source>&amp;Rectangle Count...</source>
        <translation>&amp;Rechteckanzahl …</translation>
    </message>
    <message>
        <source>&amp;Show Clouds</source>
        <translation>&amp;Wolken zeigen</translation>
    </message>
    <message>
        <source>Res&amp;tore Position</source>
        <translation>&amp;Position wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Play Sound</source>
        <translation>&amp;Klänge abspielen</translation>
    </message>
    <message>
        <source>&amp;Default...</source>
        <translation>&amp;Standardwerte …</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Tips...</source>
        <translation>&amp;Tipps …</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Good!!</source>
        <translation>Sehr gut!</translation>
    </message>
    <message>
        <source>Miss: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>LaunchTexts</name>
    <message>
        <source>A game is in play.<byte value="xd"/>
<byte value="xd"/>
Leave it and play the pattern %1?</source>
        <translation>Ein Spiel läuft gerade.<byte value="xd"/>
<byte value="xd"/>
Abbrechen und das Muster %1 spielen?</translation>
    </message>
    <message>
        <source>Pattern Code</source>
        <translation>Mustercode</translation>
    </message>
    <message>
        <source>Quillory is running already but does not answer. Close it, then start the game again.</source>
        <translation>Quillory läuft bereits, antwortet aber nicht. Beenden Sie es und starten Sie das Spiel dann erneut.</translation>
    </message>
</context>
<context>
    <name>PatternCodeDialog</name>
    <message>
        <source>Pattern Code</source>
        <translation>Mustercode</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Spielen</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Type or paste a pattern code first.</source>
        <translation>Zuerst einen Mustercode eingeben oder einfügen.</translation>
    </message>
    <message>
        <source>The code holds &quot;%1&quot;, which no code has: codes are made of digits and letters, without U.</source>
        <translation>Der Code enthält „%1“, das in keinem Code vorkommt: Codes bestehen aus Ziffern und Buchstaben, ohne U.</translation>
    </message>
    <message>
        <source>The code holds a character, which no code has: codes are made of digits and letters, without U.</source>
        <translation>Der Code enthält ein Zeichen, das in keinem Code vorkommt: Codes bestehen aus Ziffern und Buchstaben, ohne U.</translation>
    </message>
    <message>
        <source>The code does not start with a rectangle count from 1 to C.</source>
        <translation>Der Code beginnt nicht mit einer Rechteckanzahl von 1 bis C.</translation>
    </message>
    <message>
        <source>The code has too few or too many characters for its rectangle count.</source>
        <translation>Der Code hat zu wenige oder zu viele Zeichen für seine Rechteckanzahl.</translation>
    </message>
    <message>
        <source>A character of the code is wrong, or two are swapped.</source>
        <translation>Ein Zeichen des Codes ist falsch, oder zwei sind vertauscht.</translation>
    </message>
    <message>
        <source>The code does not stand for any pattern.</source>
        <translation>Der Code steht für kein Muster.</translation>
    </message>
    <message>
        <source>The code stands for two rectangles of the same size, which no pattern has.</source>
        <translation>Der Code steht für zwei gleich große Rechtecke, und die hat kein Muster.</translation>
    </message>
</context>
<context>
    <name>SoundTexts</name>
    <message>
        <source>no sound: cannot load %1 (%2)</source>
        <translation>kein Ton: %1 lässt sich nicht laden (%2)</translation>
    </message>
</context>
<context>
    <name>StartupTexts</name>
    <message>
        <source>Usage: quillory [--help | --version] [CODE | quillory:CODE]

%1 is a puzzle game. Overlapping rectangles cover the middle of the board;
remove them largest first by clicking spots no other rectangle covers.
Game &gt; Pattern Code (F6) shows a pattern&apos;s code or plays a typed one,
Game &gt; Statistics (F5) shows how you do for each rectangle count, and
Game &gt; Options &gt; Zoom (Ctrl++, Ctrl+-, Ctrl+0) enlarges the board.

Options:
  -h, --help     print this text and exit
  -v, --version  print the version and exit
  CODE, quillory:CODE
                 start on the pattern of that code, also from a link;
                 a code that does not read opens Game &gt; Pattern Code,
                 which says why
Other arguments are ignored. QT_QPA_PLATFORM chooses the window system.

One game runs for each settings file: starting it again brings the running
game to the front and hands it the code, which it plays after asking when
a try is in play.

Settings (the options and the window position, written when the game ends):
  %2
    when that folder is writable and the game was not installed there
    (an install leaves %3 beside the game); otherwise
  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini
    without XDG_CONFIG_HOME), which starts from the one beside the game
Statistics: Statistics.ini, in the same folder as Settings.ini
Sounds (Click.wav, Good.wav and Miss.wav, read at start):
  %4
Help:
  %5
</source>
        <translation>Aufruf: quillory [--help | --version] [CODE | quillory:CODE]

%1 ist ein Denkspiel. Überlappende Rechtecke bedecken die Mitte des
Spielfelds; sie werden vom größten an entfernt, mit einem Klick auf eine
Stelle, die kein anderes Rechteck bedeckt.
Spiel &gt; Mustercode (F6) zeigt den Code eines Musters oder spielt einen
eingegebenen, Spiel &gt; Statistik (F5) zeigt die Ergebnisse für jede
Rechteckanzahl, und Spiel &gt; Einstellungen &gt; Zoom (Strg++, Strg+-, Strg+0)
vergrößert das Spielfeld.

Optionen:
  -h, --help     diesen Text ausgeben und beenden
  -v, --version  die Version ausgeben und beenden
  CODE, quillory:CODE
                 mit dem Muster dieses Codes beginnen, auch über einen Link;
                 ein Code, der sich nicht lesen lässt, öffnet
                 Spiel &gt; Mustercode, das den Grund nennt
Andere Argumente werden ignoriert. QT_QPA_PLATFORM wählt das Fenstersystem.

Für jede Einstellungsdatei läuft ein Spiel: ein erneuter Start holt das
laufende Spiel nach vorn und übergibt ihm den Code; läuft dort gerade ein
Versuch, spielt es ihn erst nach einer Rückfrage.

Einstellungen und Fensterposition (beim Spielende geschrieben):
  %2
    wenn dieser Ordner beschreibbar ist und das Spiel nicht dort installiert
    wurde (eine Installation legt %3 neben das Spiel); sonst
  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini
    ohne XDG_CONFIG_HOME), die anfangs die Datei neben dem Spiel übernimmt
Statistik: Statistics.ini, im selben Ordner wie Settings.ini
Klänge (Click.wav, Good.wav und Miss.wav, beim Start gelesen):
  %4
Hilfe:
  %5
</translation>
    </message>
    <message>
        <source>Quillory could not start its window system.</source>
        <translation>Quillory konnte sein Fenstersystem nicht starten.</translation>
    </message>
    <message>
        <source>Cannot make the pipe for termination signals.</source>
        <translation>Die Pipe für Beendigungssignale lässt sich nicht anlegen.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>&amp;Patterns of:</source>
        <translation>&amp;Muster mit:</translation>
    </message>
    <message>
        <source>Played:</source>
        <translation>Gespielt:</translation>
    </message>
    <message>
        <source>Solved without a miss:</source>
        <translation>Ohne Fehler gelöst:</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Aktuelle Serie:</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Beste Serie:</translation>
    </message>
    <message>
        <source>First solved without a miss at try:</source>
        <translation>Erstmals ohne Fehler gelöst im Versuch:</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>&amp;Zurücksetzen …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 rectangle</source>
        <translation>%1 Rechteck</translation>
    </message>
    <message>
        <source>%1 rectangles</source>
        <translation>%1 Rechtecken</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%L1 (%L2 %)</translation>
    </message>
    <message>
        <source>This pattern was played before; its tries do not count.</source>
        <translation>Dieses Muster wurde schon gespielt; seine Versuche zählen nicht.</translation>
    </message>
    <message>
        <source>Clearing the statistics of %1.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Die Statistik der Muster mit %1 wird gelöscht.<byte value="xd"/>
<byte value="xd"/>
Sicher?</translation>
    </message>
    <message>
        <source>%1</source>
        <extracomment>A figure alone. Translations write %L1 so that the figure follows the locale (1.234).</extracomment>
        <translation>%L1</translation>
    </message>
</context>
<context>
    <name>ValueDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>Applying default settings.<byte value="xd"/>
<byte value="xd"/>
Current game will be cleared.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Die Standardwerte werden übernommen.<byte value="xd"/>
<byte value="xd"/>
Das laufende Spiel wird verworfen.<byte value="xd"/>
<byte value="xd"/>
Sicher?</translation>
    </message>
    <message>
        <source>Opening HTML help file.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Die HTML-Hilfe wird geöffnet.<byte value="xd"/>
<byte value="xd"/>
Sicher?</translation>
    </message>
    <message>
        <source>Failed to open help file: %1</source>
        <translation>Die Hilfedatei ließ sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>Try Count: %1</source>
        <translation>Versuche: %1</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tipps</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Rectangle Count</source>
        <translation>Rechteckanzahl</translation>
    </message>
    <message>
        <source>Enter rectangle count. (%1-%2)</source>
        <translation>Anzahl der Rechtecke eingeben. (%1–%2)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;%1×</source>
        <translation>&amp;%1×</translation>
    </message>
</context>
</TS>
