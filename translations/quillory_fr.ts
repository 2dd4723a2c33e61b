<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <translation>[Règles]<byte value="xd"/>
Cliquez sur tous les rectangles, du plus grand au plus petit.<byte value="xd"/>
Cliquez sur une zone qu’aucun autre rectangle ne recouvre.<byte value="xd"/>
<byte value="xd"/>
[Conseils]<byte value="xd"/>
Pour commencer la partie, appuyez sur Espace ou Entrée.<byte value="xd"/>
Pour choisir un rectangle, relâchez le bouton de la souris dessus.</translation>
    </message>
    <message>
        <source>%1 for %2 Version %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 The Quillory developers</source>
        <translation>%1 pour %2, version %3<byte value="xd"/>
<byte value="xd"/>
Copyright (C) 2026 Les développeurs de Quillory</translation>
    </message>
</context>
<context>
    <name>DailyPage</name>
    <message>
        <source>%1 – Pattern of the Day %2</source>
        <translation>%1 – Motif du jour %2</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Motif du jour</translation>
    </message>
    <message>
        <source>Days played:</source>
        <translation>Jours joués :</translation>
    </message>
    <message>
        <source>Solved at the first try:</source>
        <translation>Résolus au premier essai :</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Série en cours :</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Meilleure série :</translation>
    </message>
    <message>
        <source>Solved at the first try</source>
        <translation>Résolu au premier essai</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Joué</translation>
    </message>
    <message>
        <source>Not played</source>
        <translation>Non joué</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>&amp;Copier le résultat</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · solved at try %3</source>
        <translation>Quillory %1 · %2 rectangles · résolu à l’essai %3</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · 1 miss</source>
        <translation>Quillory %1 · %2 rectangles · 1 erreur</translation>
    </message>
    <message>
        <source>Quillory %1 · %2 rectangles · %3 misses</source>
        <translation>Quillory %1 · %2 rectangles · %3 erreurs</translation>
    </message>
    <message>
        <source>%1: not played</source>
        <translation>%1 : non joué</translation>
    </message>
</context>
<context>
    <name>DisplayTexts</name>
    <message>
        <source>DISPLAY is not set, so there is no X display to open.</source>
        <translation>DISPLAY n’est pas défini : il n’y a aucun affichage X à ouvrir.</translation>
    </message>
    <message>
        <source>cannot open X display &quot;%1&quot;.</source>
        <translation>impossible d’ouvrir l’affichage X « %1 ».</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set, so there is no Wayland compositor to reach.</source>
        <translation>WAYLAND_DISPLAY n’est pas défini : aucun compositeur Wayland n’est joignable.</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so Wayland display &quot;%1&quot; cannot be found.</source>
        <translation>XDG_RUNTIME_DIR n’est pas défini : l’affichage Wayland « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>the Wayland socket path %1 is too long.</source>
        <translation>le chemin du socket Wayland %1 est trop long.</translation>
    </message>
    <message>
        <source>cannot reach the Wayland compositor at %1.</source>
        <translation>impossible de joindre le compositeur Wayland à %1.</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no display to show the game on.</source>
        <translation>ni DISPLAY ni WAYLAND_DISPLAY n’est défini : aucun affichage où montrer le jeu.</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>the existing file is not writable</source>
        <translation>le fichier existant n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>not a plain file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>a link, not a plain file</source>
        <translation>un lien, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>not written through a symbolic link that another user owns: %1</source>
        <translation>pas d’écriture à travers un lien symbolique appartenant à un autre utilisateur : %1</translation>
    </message>
    <message>
        <source>still locked by another holder after %1 ms</source>
        <translation>toujours verrouillé par un autre détenteur après %L1 ms</translation>
    </message>
    <message>
        <source>larger than 1 MiB</source>
        <translation>plus grand que 1 Mio</translation>
    </message>
    <message>
        <source>no temporary file could be made beside it</source>
        <translation>impossible de créer un fichier temporaire à côté</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>cannot save settings: %1</source>
        <translation>impossible d’enregistrer les réglages : %1</translation>
    </message>
    <message>
        <source>%1: statistics not saved to %2: %3</source>
        <translation>%1 : statistiques non enregistrées dans %2 : %3</translation>
    </message>
</context>
<context>
    <name>GameForm</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Partie</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>Pattern of the &amp;Day</source>
        <translation>Motif du &amp;jour</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Recommencer</translation>
    </message>
    <message>
        <source>&amp;Answer</source>
        <translation>&amp;Solution</translation>
    </message>
    <message>
        <source>&amp;Status...</source>
        <translation>É&amp;tat…</translation>
    </message>
    <message>
        <source>Pattern &amp;Code...</source>
        <translation>&amp;Code du motif…</translation>
    </message>
    <message>
        <source>S&amp;tatistics...</source>
        <translation>Stat&amp;istiques…</translation>
    </message>
    <message>
        <source>&amp;Rectangle Count...</source>
        <translation>&amp;Nombre de rectangles…</translation>
    </message>
    <message>
        <source>&amp;Show Clouds</source>
        <translation>Afficher les n&amp;uages</translation>
    </message>
    <message>
        <source>Res&amp;tore Position</source>
        <translation>Restaurer la &amp;position</translation>
    </message>
    <message>
        <source>&amp;Play Sound</source>
        <translation>Activer les &amp;sons</translation>
    </message>
    <message>
        <source>&amp;Default...</source>
        <translation>Valeurs par &amp;défaut…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Tips...</source>
        <translation>&amp;Conseils…</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos…</translation>
    </message>
</context>
<context>
    <name>GameTexts</name>
    <message>
        <source>Good!!</source>
        <translation>Bravo !</translation>
    </message>
    <message>
        <source>Miss: %1</source>
        <translation>Erreurs : %1</translation>
    </message>
</context>
<context>
    <name>LaunchTexts</name>
    <message>
        <source>A game is in play.<byte value="xd"/>
<byte value="xd"/>
Leave it and play the pattern %1?</source>
        <translation>Une partie est en cours.<byte value="xd"/>
<byte value="xd"/>
L’abandonner et jouer le motif %1 ?</translation>
    </message>
    <message>
        <source>Pattern Code</source>
        <translation>Code du motif</translation>
    </message>
    <message>
        <source>Quillory is running already but does not answer. Close it, then start the game again.</source>
        <translation>Quillory est déjà lancé mais ne répond pas. Fermez-le, puis relancez le jeu.</translation>
    </message>
</context>
<context>
    <name>PatternCodeDialog</name>
    <message>
        <source>Pattern Code</source>
        <translation>Code du motif</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Code :</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Type or paste a pattern code first.</source>
        <translation>Saisissez ou collez d’abord un code de motif.</translation>
    </message>
    <message>
        <source>The code holds &quot;%1&quot;, which no code has: codes are made of digits and letters, without U.</source>
        <translation>Le code contient « %1 », qu’aucun code ne contient : les codes sont faits de chiffres et de lettres, sans U.</translation>
    </message>
    <message>
        <source>The code holds a character, which no code has: codes are made of digits and letters, without U.</source>
        <translation>Le code contient un caractère qu’aucun code ne contient : les codes sont faits de chiffres et de lettres, sans U.</translation>
    </message>
    <message>
        <source>The code does not start with a rectangle count from 1 to C.</source>
        <translation>Le code ne commence pas par un nombre de rectangles de 1 à C.</translation>
    </message>
    <message>
        <source>The code has too few or too many characters for its rectangle count.</source>
        <translation>Le code a trop peu ou trop de caractères pour son nombre de rectangles.</translation>
    </message>
    <message>
        <source>A character of the code is wrong, or two are swapped.</source>
        <translation>Un caractère du code est faux, ou deux sont inversés.</translation>
    </message>
    <message>
        <source>The code does not stand for any pattern.</source>
        <translation>Le code ne correspond à aucun motif.</translation>
    </message>
    <message>
        <source>The code stands for two rectangles of the same size, which no pattern has.</source>
        <translation>Le code donne deux rectangles de même taille, ce qu’aucun motif n’a.</translation>
    </message>
</context>
<context>
    <name>SoundTexts</name>
    <message>
        <source>no sound: cannot load %1 (%2)</source>
        <translation>pas de son : impossible de charger %1 (%2)</translation>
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
        <translation>Utilisation : quillory [--help | --version] [CODE | quillory:CODE]

%1 est un jeu de réflexion. Des rectangles qui se chevauchent couvrent le
milieu du plateau ; retirez-les du plus grand au plus petit en cliquant sur
des zones qu’aucun autre rectangle ne couvre.
Partie &gt; Code du motif (F6) montre le code d’un motif ou joue un code saisi,
Partie &gt; Statistiques (F5) montre vos résultats pour chaque nombre de
rectangles, et Partie &gt; Options &gt; Zoom (Ctrl++, Ctrl+-, Ctrl+0) agrandit
le plateau.

Options :
  -h, --help     affiche ce texte et quitte
  -v, --version  affiche la version et quitte
  CODE, quillory:CODE
                 commence sur le motif de ce code, aussi depuis un lien ;
                 un code illisible ouvre Partie &gt; Code du motif, qui
                 en donne la raison
Les autres arguments sont ignorés. QT_QPA_PLATFORM choisit le système de
fenêtres.

Un seul jeu tourne par fichier de réglages : le relancer amène le jeu en
cours au premier plan et lui passe le code, qu’il joue après avoir demandé
si un essai est en cours.

Réglages (options et position de la fenêtre, écrits à la fin du jeu) :
  %2
    si ce dossier est accessible en écriture et que le jeu n’y est pas
    installé (une installation dépose %3 à côté du jeu) ; sinon
  $XDG_CONFIG_HOME/quillory/Settings.ini (~/.config/quillory/Settings.ini
    sans XDG_CONFIG_HOME), qui reprend au départ celui placé à côté du jeu
Statistiques : Statistics.ini, dans le même dossier que Settings.ini
Sons (Click.wav, Good.wav et Miss.wav, lus au démarrage) :
  %4
Aide :
  %5
</translation>
    </message>
    <message>
        <source>Quillory could not start its window system.</source>
        <translation>Quillory n’a pas pu démarrer son système de fenêtres.</translation>
    </message>
    <message>
        <source>Cannot make the pipe for termination signals.</source>
        <translation>Impossible de créer le tube des signaux de fin.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Motifs</translation>
    </message>
    <message>
        <source>&amp;Patterns of:</source>
        <translation>&amp;Motifs à :</translation>
    </message>
    <message>
        <source>Played:</source>
        <translation>Parties jouées :</translation>
    </message>
    <message>
        <source>Solved without a miss:</source>
        <translation>Résolues sans erreur :</translation>
    </message>
    <message>
        <source>Current streak:</source>
        <translation>Série en cours :</translation>
    </message>
    <message>
        <source>Best streak:</source>
        <translation>Meilleure série :</translation>
    </message>
    <message>
        <source>First solved without a miss at try:</source>
        <translation>Premier succès sans erreur à l’essai :</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>&amp;Réinitialiser…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 rectangle</source>
        <translation>%1 rectangle</translation>
    </message>
    <message>
        <source>%1 rectangles</source>
        <translation>%1 rectangles</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%L1 (%L2 %)</translation>
    </message>
    <message>
        <source>This pattern was played before; its tries do not count.</source>
        <translation>Ce motif a déjà été joué ; ses essais ne comptent pas.</translation>
    </message>
    <message>
        <source>Clearing the statistics of %1.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>Les statistiques des motifs à %1 vont être effacées.<byte value="xd"/>
<byte value="xd"/>
Continuer ?</translation>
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
        <translation>Annuler</translation>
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
        <translation>Les valeurs par défaut vont être appliquées.<byte value="xd"/>
<byte value="xd"/>
La partie en cours sera perdue.<byte value="xd"/>
<byte value="xd"/>
Continuer ?</translation>
    </message>
    <message>
        <source>Opening HTML help file.<byte value="xd"/>
<byte value="xd"/>
Sure?</source>
        <translation>L’aide au format HTML va s’ouvrir.<byte value="xd"/>
<byte value="xd"/>
Continuer ?</translation>
    </message>
    <message>
        <source>Failed to open help file: %1</source>
        <translation>Impossible d’ouvrir le fichier d’aide : %1</translation>
    </message>
    <message>
        <source>Try Count: %1</source>
        <translation>Essais : %1</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Conseils</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Rectangle Count</source>
        <translation>Nombre de rectangles</translation>
    </message>
    <message>
        <source>Enter rectangle count. (%1-%2)</source>
        <translation>Entrez le nombre de rectangles. (%1-%2)</translation>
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
