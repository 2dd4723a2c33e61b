<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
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
        <translation>[Reglas]<byte value="xd"/>
Haga clic en todos los rectángulos, del más grande al más pequeño.<byte value="xd"/>
Haga clic en una zona que no cubra ningún otro rectángulo.<byte value="xd"/>
<byte value="xd"/>
[Consejos]<byte value="xd"/>
Para empezar la partida, pulse Espacio o Intro.<byte value="xd"/>
Para elegir un rectángulo, suelte sobre él el botón del ratón.</translation>
    </message>
    <message>
        <source>%1 for %2 Version %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 The Quillory developers</source>
        <translation>%1 para %2, versión %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 Los desarrolladores de Quillory</translation>
    </message>
</context>
<context>
    <name>DailyPage</name>
    <message>
        <source>%1 – Pattern of the Day %2</source>
        <translation>%1 – Patrón del día %2</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Patrón del día</translation>
    </message>
    <message>
        <source>Days played:</source>
        <translation>Días jugados:</translation>
    </message>
    <message>
        <source>Solved at the first try:</source>
        <translation>Resueltos al primer intento:</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Racha actual:</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Mejor racha:</translation>
    </message>
    <message>
        <source>Solved at the first try</source>
        <translation>Resuelto al primer intento</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Jugado</translation>
    </message>
    <message>
        <source>Not played</source>
        <translation>No jugado</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>&amp;Copiar resultado</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · solved at try %3</source>
        <translation>Quillory %1 · %2 rectángulos · resuelto en el intento %3</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · 1 miss</source>
        <translation>Quillory %1 · %2 rectángulos · 1 fallo</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · %3 misses</source>
        <translation>Quillory %1 · %2 rectángulos · %3 fallos</translation>
    </message>
    <message>
        <source>%1: not played</source>
        <translation>%1: no jugado</translation>
    </message>
</context>
<context>
    <name>DisplayTexts</name>
    <message>
        <source>DISPLAY is not set, so there is no X display to open.</source>
        <translation>DISPLAY no está definida, así que no hay ninguna pantalla X que abrir.</translation>
    </message>
    <message>
        <source>cannot open X display &quot;%1&quot;.</source>
        <translation>no se puede abrir la pantalla X «%1».</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set, so there is no Wayland compositor to reach.</source>
        <translation>WAYLAND_DISPLAY no está definida, así que no hay ningún compositor Wayland al que conectar.</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so Wayland display &quot;%1&quot; cannot be found.</source>
        <translation>XDG_RUNTIME_DIR no está definida, así que no se encuentra la pantalla Wayland «%1».</translation>
    </message>
    <message>
        <source>the Wayland socket path %1 is too long.</source>
        <translation>la ruta del socket de Wayland %1 es demasiado larga.</translation>
    </message>
    <message>
        <source>cannot reach the Wayland compositor at %1.</source>
        <translation>no se puede conectar con el compositor Wayland en %1.</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no display to show the game on.</source>
        <translation>no están definidas ni DISPLAY ni WAYLAND_DISPLAY, así que no hay pantalla donde mostrar el juego.</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>the existing file is not writable</source>
        <translation>el archivo existente no admite escritura</translation>
    </message>
    <message>
        <source>not a plain file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>a link, not a plain file</source>
        <translation>es un enlace, no un archivo normal</translation>
    </message>
    <message>
        <source>not written through a symbolic link that another user owns: %1</source>
        <translation>no se escribe a través de un enlace simbólico de otro usuario: %1</translation>
    </message>
    <message>
        <source>still locked by another holder after %1 ms</source>
        <translation>sigue bloqueado por otro proceso tras %L1 ms</translation>
    </message>
    <message>
        <source>larger than 1 MiB</source>
        <translation>mayor de 1 MiB</translation>
    </message>
    <message>
        <source>no temporary file could be made beside it</source>
        <translation>no se pudo crear un archivo temporal a su lado</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>cannot save settings: %1</source>
        <translation>no se pueden guardar los ajustes: %1</translation>
    </message>
    <message>
        <source>%1: statistics not saved to %2: %3</source>
        <translation>%1: estadísticas no guardadas en %2: %3</translation>
    </message>
</context>
<context>
    <name>GameForm</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>Pattern of the &amp;Day</source>
        <translation>Patrón del &amp;día</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Answer</source>
        <translation>&amp;Solución</translation>
    </message>
    <message>
        <source>&amp;Status...</source>
        <translation>&amp;Estado…</translation>
    </message>
    <message>
        <source>Pattern &amp;Code...</source>
        <translation>&amp;Código del patrón…</translation>
    </message>
    <message>
        <source>S&amp;tatistics...</source>
        <translation>Es&amp;tadísticas…</translation>
    </message>
    <message>
        <source>&amp;Rectangle Count...</source>
        <translation>Número de &amp;rectángulos…</translation>
    </message>
    <message>
        <source>&amp;Show Clouds</source>
        <translation>Mostrar &amp;nubes</translation>
    </message>
    <message>
        <source>Res&amp;tore Position</source>
        <translation>Restaurar &amp;posición</translation>
    </message>
    <message>
        <source>&amp;Play Sound</source>
        <translation>Reproducir &amp;sonido</translation>
    </message>
    <message>
        <source>&amp;Default...</source>
        <translation>Valores pre&amp;determinados…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>&amp;Tips...</source>
        <translation>&amp;Consejos…</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de…</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Good!!</source>
        <translation>¡Bien!</translation>
    </message>
    <message>
        <source>Miss: %1</source>
        <translation>Fallos: %1</translation>
    </message>
</context>
<context>
    <name>LaunchTexts</name>
    <message>
        <source>A game is in play.<byte value="xd"/>
<byte value="xd"/>
Leave it and play the pattern %1?</source>
        <translation>Hay una partida en curso.<byte value="xd"/>
<byte value="xd"/>
¿Dejarla y jugar el patrón %1?</translation>
    </message>
    <message>
        <source>Pattern Code</source>
        <translation>Código del patrón</translation>
    </message>
    <message>
        <source>Quillory is running already but does not answer. Close it, then start the game again.</source>
        <translation>Quillory ya está en marcha pero no responde. Ciérrelo y vuelva a iniciar el juego.</translation>
    </message>
</context>
<context>
    <name>PatternCodeDialog</name>
    <message>
        <source>Pattern Code</source>
        <translation>Código del patrón</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Código:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jugar</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Co&amp;piar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Type or paste a pattern code first.</source>
        <translation>Escriba o pegue primero un código de patrón.</translation>
    </message>
    <message>
        <source>The code holds &quot;%1&quot;, which no code has: codes are made of digits and letters, without U.</source>
        <translation>El código contiene «%1», que ningún código tiene: los códigos constan de cifras y letras, sin la U.</translation>
    </message>
    <message>
        <source>The code holds a character, which no code has: codes are made of digits and letters, without U.</source>
        <translation>El código contiene un carácter que ningún código tiene: los códigos constan de cifras y letras, sin la U.</translation>
    </message>
    <message>
        <source>The code does not start with a rectangle count from 1 to C.</source>
        <translation>El código no empieza por un número de rectángulos del 1 al C.</translation>
    </message>
    <message>
        <source>The code has too few or too many characters for its rectangle count.</source>
        <translation>El código tiene demasiados o demasiado pocos caracteres para su número de rectángulos.</translation>
    </message>
    <message>
        <source>A character of the code is wrong, or two are swapped.</source>
        <translation>Un carácter del código es incorrecto, o hay dos intercambiados.</translation>
    </message>
    <message>
        <source>The code does not stand for any pattern.</source>
        <translation>El código no corresponde a ningún patrón.</translation>
    </message>
    <message>
        <source>The code stands for two rectangles of the same size, which no pattern has.</source>
        <translation>El código da dos rectángulos del mismo tamaño, algo que ningún patrón tiene.</translation>
    </message>
</context>
<context>
    <name>SoundTexts</name>
    <message>
        <source>no sound: cannot load %1 (%2)</source>
        <translation>sin sonido: no se puede cargar %1 (%2)</translation>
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
        <translation>Uso: quillory [--help | --version] [CODE | quillory:CODE]

%1 es un juego de lógica. Unos rectángulos superpuestos cubren el centro
del tablero; quítelos del más grande al más pequeño haciendo clic en zonas
que no cubra ningún otro rectángulo.
Juego &gt; Código del patrón (F6) muestra el código de un patrón o juega uno
escrito, Juego &gt; Estadísticas (F5) muestra sus resultados para cada número
de rectángulos, y Juego &gt; Opciones &gt; Zoom (Ctrl++, Ctrl+-, Ctrl+0) amplía
el tablero.

Opciones:
  -h, --help     muestra este texto y sale
  -v, --version  muestra la versión y sale
  CODE, quillory:CODE
                 empieza con el patrón de ese código, también desde un
                 enlace; un código que no se puede leer abre Juego &gt;
                 Código del patrón, que explica por qué
Los demás argumentos se ignoran. QT_QPA_PLATFORM elige el sistema de ventanas.

Hay un solo juego por archivo de ajustes: iniciarlo de nuevo trae al frente
el juego en curso y le pasa el código, que juega tras preguntar si hay un
intento en curso.

Ajustes (las opciones y la posición de la ventana, guardados al terminar):
  %2
    si esa carpeta admite escritura y el juego no se instaló allí
    (una instalación deja %3 junto al juego); si no,
  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini
    sin XDG_CONFIG_HOME), que parte del que está junto al juego
Estadísticas: Statistics.ini, en la misma carpeta que Settings.ini
Sonidos (Click.wav, Good.wav y Miss.wav, leídos al empezar):
  %4
Ayuda:
  %5
</translation>
    </message>
    <message>
        <source>Quillory could not start its window system.</source>
        <translation>Quillory no pudo iniciar su sistema de ventanas.</translation>
    </message>
    <message>
        <source>Cannot make the pipe for termination signals.</source>
        <translation>No se puede crear la tubería para las señales de terminación.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Patrones</translation>
    </message>
    <message>
        <source>&amp;Patterns of:</source>
        <translation>&amp;Patrones de:</translation>
    </message>
    <message>
        <source>Played:</source>
        <translation>Jugados:</translation>
    </message>
    <message>
        <source>Solved without a miss:</source>
        <translation>Resueltos sin fallos:</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Racha actual:</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Mejor racha:</translation>
    </message>
    <message>
        <source>First solved without a miss at try:</source>
        <translation>Resuelto sin fallos por primera vez en el intento:</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>&amp;Restablecer…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1 rectangle</source>
        <translation>%1 rectángulo</translation>
    </message>
    <message>
        <source>%1 rectangles</source>
        <translation>%1 rectángulos</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%L1 (%L2 %)</translation>
    </message>
    <message>
        <source>This pattern was played before; its tries do not count.</source>
        <translation>Este patrón ya se jugó; sus intentos no cuentan.</translation>
    </message>
    <message>
        <source>Clearing the statistics of %1.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Se borrarán las estadísticas de los patrones de %1.<byte value="xd"/>
<byte value="xd"/>
¿Seguro?</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Se aplicarán los valores predeterminados.<byte value="xd"/>
<byte value="xd"/>
Se perderá la partida actual.<byte value="xd"/>
<byte value="xd"/>
¿Seguro?</translation>
    </message>
    <message>
        <source>Opening HTML help file.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Se abrirá la ayuda en HTML.<byte value="xd"/>
<byte value="xd"/>
¿Seguro?</translation>
    </message>
    <message>
        <source>Failed to open help file: %1</source>
        <translation>No se pudo abrir el archivo de ayuda: %1</translation>
    </message>
    <message>
        <source>Try Count: %1</source>
        <translation>Intentos: %1</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Valores predeterminados</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Rectangle Count</source>
        <translation>Número de rectángulos</translation>
    </message>
    <message>
        <source>Enter rectangle count. (%1-%2)</source>
        <translation>Introduzca el número de rectángulos. (%1-%2)</translation>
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
