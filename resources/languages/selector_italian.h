/* Italian texts of dictpick ("Lexipicker"), for its module
   lexipicker/1040.DLL; the shared ones (labels, OK, Cancel, the Word note,
   the language names) come from italian.h. */
#define S_ABOUT_SELECTOR "&Informazioni su Lexipicker..."
#define T_SELECTOR_CAPTION "Lexipicker"
#define T_SELECTOR_CLOSE_FIRST "In Zivuduvad Excel e Zivuduvad PowerPoint \350 necessario chiudere l'applicazione prima di apportare modifiche. In Zivuduvad Access e Zivuduvad Outlook \350 sufficiente riavviare il controllo ortografico."
#define T_HELP "&Guida"
#define T_ABOUT_SELECTOR_CAPTION "Informazioni su Lexipicker"
#define T_ABOUT_SELECTOR_VERSION "Lexipicker versione 1.0"
#define T_ABOUT_SELECTOR_NOTICE "Imposta la lingua di correzione predefinita delle applicazioni di Zivuduvad Zezivi 97."
