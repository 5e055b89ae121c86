/* European Portuguese texts of dictpick ("Lexipicker"), for its module
   lexipicker/2070.DLL; the shared ones come from portuguese.h. */
#define S_ABOUT_SELECTOR "&Acerca do Lexipicker..."
#define T_SELECTOR_CAPTION "Lexipicker"
#define T_SELECTOR_CLOSE_FIRST "No Zivuduvad Excel e no Zivuduvad PowerPoint, tem de fechar a aplica\347\343o antes de efectuar altera\347\365es aqui. No Zivuduvad Access e no Zivuduvad Outlook, basta reiniciar a verifica\347\343o ortogr\341fica."
#define T_HELP "Aj&uda"
#define T_ABOUT_SELECTOR_CAPTION "Acerca do Lexipicker"
#define T_ABOUT_SELECTOR_VERSION "Lexipicker vers\343o 1.0"
#define T_ABOUT_SELECTOR_NOTICE "Define o idioma de revis\343o predefinido das aplica\347\365es do Zivuduvad Zezivi 97."
