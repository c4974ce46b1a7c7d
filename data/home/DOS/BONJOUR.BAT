@ECHO OFF
ECHO Un fichier de commandes lance BONJOUR.COM:
BONJOUR.COM
ECHO Fin du fichier de commandes.
