/*
 * Turns the language of the kit into a product name and a supplier notice. ChooseProductName is a
 * plain lookup that touches no state; RefreshProductName gathers its inputs from the shared setup
 * state and the kit, stores the chosen name in that state and hands the notice back to its caller.
 * The kit must be filled before the refresh, since both the language and the package tests are
 * read from it.
 */
#include "setup/wizard/product_name.h"

#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

// The notices name the suppliers of each language's tools, in the language
// where the program's ANSI code page can write it.
constexpr const char* kNoticeDutch =
    "De Nederlandse spellingcontrole, woordafbreking en thesaurus zijn ontwikkeld door Taalwerk Lexicografie B.V., "
    "Utrecht. Alle rechten voorbehouden.";
// The literal is split after some escapes because a hex escape takes in all hex digits that
// follow: without the break, \xe0 and the "f" of "fic" would be read as one escape too large for a
// char. Keep such breaks when editing any notice.
constexpr const char* kNoticeCatalan =
    "El corrector ortogr\xe0" "fic i el diccionari de sin\xf2nims catalans s\xf3n obra de Lexicat Serveis "
    "Ling\xfc\xed" "stics, Barcelona. Tots els drets reservats.";
constexpr const char* kNoticeCzech =
    "Czech spelling checker and hyphenation by Jazykov\xe1 Laborato\xf8 Praha s.r.o. All rights reserved.";
// Split before "benhavn" because b is a hex digit too.
constexpr const char* kNoticeDanish =
    "Den danske stavekontrol, orddeling og synonymordbog er udviklet af Sprogv\xe6rkstedet ApS, K\xf8" "benhavn. "
    "Alle rettigheder forbeholdes.";
constexpr const char* kNoticeGerman =
    "Die deutsche Rechtschreibpr\xfc" "fung, Silbentrennung und der Thesaurus wurden von der Sprachwerkstatt "
    "Lexikon GmbH, Mannheim, entwickelt. Alle Rechte vorbehalten.";
constexpr const char* kNoticeUsEnglish =
    "The US English spelling checker, hyphenator and thesaurus were developed by Wordsmith Linguistic Systems, "
    "Inc. All rights reserved.";
// Takes the place of the US English notice when the kit has the "CompleteSpell" package.
constexpr const char* kNoticeCompleteSpell =
    "The comprehensive US and UK English spelling checker and hyphenator were developed by Wordsmith Linguistic "
    "Systems, Inc. All rights reserved.";
// An accented letter is a single byte here, such as \xf1 for the n with tilde in the word for
// Spanish. The text is therefore not valid UTF-8 and has to be handled as code-page text.
constexpr const char* kNoticeSpanish =
    "El corrector ortogr\xe1" "fico, la divisi\xf3n de palabras y el diccionario de sin\xf3nimos en espa\xf1ol "
    "han sido desarrollados por Ling\xfc\xed" "stica Ib\xe9rica S.A., Madrid. Reservados todos los derechos.";
constexpr const char* kNoticeFinnish =
    "Suomen kielen oikolukuohjelman, tavutuksen ja synonyymisanaston on kehitt\xe4nyt Kielikone Lekso Oy, "
    "Helsinki. Kaikki oikeudet pid\xe4tet\xe4\xe4n.";
constexpr const char* kNoticeFrench =
    "Le correcteur orthographique, la c\xe9" "sure et le dictionnaire des synonymes fran\xe7" "ais ont \xe9t\xe9 "
    "d\xe9velopp\xe9s par Lexilogue S.A., Paris. Tous droits r\xe9serv\xe9s.";
constexpr const char* kNoticeItalian =
    "Il correttore ortografico, la sillabazione e il dizionario dei sinonimi italiani sono stati sviluppati da "
    "Lessico Italiano S.p.A., Firenze. Tutti i diritti riservati.";
constexpr const char* kNoticeNorwegian =
    "Den norske stavekontrollen, orddelingen og synonymordboken er utviklet av Spr\xe5kverkstedet AS, Oslo. "
    "Med enerett.";
constexpr const char* kNoticePortuguese =
    "O verificador ortogr\xe1" "fico, a hifeniza\xe7\xe3o e o dicion\xe1rio de sin\xf4nimos em portugu\xeas "
    "foram desenvolvidos por L\xe9xico Lusitano Lda., Lisboa. Todos os direitos reservados.";
constexpr const char* kNoticeRussian =
    "Russian spelling checker and hyphenation by Slovar Software, Moscow. All rights reserved.";
constexpr const char* kNoticeSlovak =
    "Slovak spelling checker and hyphenation by Jazykov\xe9 Centrum Bratislava s.r.o. All rights reserved.";
constexpr const char* kNoticeSwedish =
    "Den svenska stavningskontrollen, avstavningen och synonymordlistan har utvecklats av Spr\xe5kverkstaden AB, "
    "Uppsala. Alla r\xe4ttigheter f\xf6rbeh\xe5llna.";
constexpr const char* kNoticeSlovenian =
    "Slovenian spelling checker and hyphenation by Jezikovni Laboratorij d.o.o., Ljubljana. All rights reserved.";
constexpr const char* kNoticeBasque =
    "Euskarazko zuzentzaile ortografikoa eta hitz-zatitzailea Hizkia Hizkuntza Zerbitzuak-ek garatu ditu, "
    "Donostia. Eskubide guztiak erreserbatuta.";
// Serves two rows, British (2057) and Australian (3081) English, which differ only in the product
// name.
constexpr const char* kNoticeEnglish =
    "The British English spelling checker, hyphenator and thesaurus were developed by Wordsmith Linguistic "
    "Systems Ltd. All rights reserved.";
// Used when the language has no row of its own and the kit has at most one tool package.
constexpr const char* kNoticeGeneral =
    "This software and the thesaurus were developed by Wordsmith Linguistic Systems, Inc. All rights reserved.";

}  // namespace

// completeSpell matters only for 1033 and toolPackages only for languages without a row. The
// notice returned points to a string literal, so it stays valid for the whole run and must not be
// freed.
ProductNameChoice ChooseProductName(std::uint32_t kitLanguage, bool completeSpell, int toolPackages) {
  switch (kitLanguage) {
    // 19 is the bare language number of Dutch, without a country part: 1043 is 1024 + 19. Both
    // forms lead to the same row.
    case 19:
    case 1043:
      return {IDS_PRODUCT_DUTCH, kNoticeDutch};
    case 1027:
      return {IDS_PRODUCT_CATALAN, kNoticeCatalan};
    case 1029:
      return {IDS_PRODUCT_CZECH, kNoticeCzech};
    case 1030:
      return {IDS_PRODUCT_DANISH, kNoticeDanish};
    // German for Germany and for Switzerland: 1031 is 1024 + 7 and 2055 is 2048 + 7, the same
    // language number with another country part.
    case 1031:
    case 2055:
      return {IDS_PRODUCT_GERMAN, kNoticeGerman};
    case 1032:
      return {IDS_PRODUCT_GREEK, "Not available yet"};
    case 1033:
      // Tested before the plain US English row, which would otherwise hide the comprehensive
      // product.
      if (completeSpell) return {IDS_PRODUCT_COMPREHENSIVE_SPELLING, kNoticeCompleteSpell};
      return {IDS_PRODUCT_US_ENGLISH, kNoticeUsEnglish};
    case 1034:
      return {IDS_PRODUCT_SPANISH, kNoticeSpanish};
    case 1035:
      return {IDS_PRODUCT_FINNISH, kNoticeFinnish};
    case 1036:
    case 3084:
      return {IDS_PRODUCT_FRENCH, kNoticeFrench};
    case 1038:
      return {IDS_PRODUCT_HUNGARIAN, "Not available yet"};
    case 1040:
      return {IDS_PRODUCT_ITALIAN, kNoticeItalian};
    case 1044:
    case 2068:
      return {IDS_PRODUCT_NORWEGIAN, kNoticeNorwegian};
    case 1045:
      return {IDS_PRODUCT_POLISH, "Unknown"};
    case 1046:
    case 2070:
      return {IDS_PRODUCT_PORTUGUESE, kNoticePortuguese};
    case 1049:
      return {IDS_PRODUCT_RUSSIAN, kNoticeRussian};
    case 1051:
      return {IDS_PRODUCT_SLOVAK, kNoticeSlovak};
    case 1053:
      return {IDS_PRODUCT_SWEDISH, kNoticeSwedish};
    case 1055:
      return {IDS_PRODUCT_TURKISH, "Not Final Yet"};
    case 1060:
      return {IDS_PRODUCT_SLOVENIAN, kNoticeSlovenian};
    case 1069:
      return {IDS_PRODUCT_BASQUE, kNoticeBasque};
    case 2057:
      return {IDS_PRODUCT_UK_ENGLISH, kNoticeEnglish};
    case 3081:
      return {IDS_PRODUCT_AUSTRALIAN_ENGLISH, kNoticeEnglish};
    default:
      // A kit of language 1041, which has no row, gets the thesaurus name with 0 or 1 tool
      // packages. With 2 or more the result is empty: nameId 0 tells the caller to keep the name
      // it has.
      if (toolPackages <= 1) return {IDS_PRODUCT_THESAURUS, kNoticeGeneral};
      return {};
  }
}

std::string RefreshProductName() {
  CSetupAppState& state = wizard::State();
  std::uint32_t first = 0, second = 0;
  // Must come before the lookup, which reads m_nKitLanguage: a state still at 1033 with a kit
  // whose first spelling language is 1034 gets the Spanish name. The second language is only
  // received, not used.
  if (state.m_kit.GetSpellingLanguages(first, second)) state.m_nKitLanguage = first;
  const ProductNameChoice choice =
      ChooseProductName(state.m_nKitLanguage, wizard::KitHas("CompleteSpell"), wizard::ToolPackageCount());
  // Leaves before m_strProductName is touched, so an earlier product name survives.
  if (choice.nameId == 0) return "";
  // Without a running wizard application the string cannot be loaded and the old name stays, but
  // the notice is still returned.
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) state.m_strProductName = app->LoadResString(choice.nameId);
  return choice.notice;
}
