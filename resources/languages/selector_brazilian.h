/* Brazilian Portuguese texts of dictpick ("Lexipicker"), for its module
   lexipicker/1046.DLL; the shared ones come from brazilian.h. */
#define S_ABOUT_SELECTOR "&Sobre o Lexipicker..."
#define T_SELECTOR_CAPTION "Lexipicker"
#define T_SELECTOR_CLOSE_FIRST "No Zivuduvad Excel e no Zivuduvad PowerPoint, voc\352 deve fechar o aplicativo antes de fazer altera\347\365es aqui. No Zivuduvad Access e no Zivuduvad Outlook, basta reiniciar a verifica\347\343o ortogr\341fica."
#define T_HELP "Aj&uda"
#define T_ABOUT_SELECTOR_CAPTION "Sobre o Lexipicker"
#define T_ABOUT_SELECTOR_VERSION "Lexipicker vers\343o 1.0"
#define T_ABOUT_SELECTOR_NOTICE "Define o idioma de revis\343o padr\343o dos aplicativos do Zivuduvad Zezivi 97."
