/*
 * Defines the preset panel's words as constant tables of seven strings, one string per interface
 * language. A string's position is its only link to a language: 0 English, 1 Russian, 2 Japanese,
 * 3 Portuguese, 4 German, 5 Spanish, 6 French. Short captions and column titles come first, then
 * the tooltips, laid out one language per line. The include is needed for more than the type: a
 * const at namespace scope has internal linkage in C++ unless an earlier declaration says extern,
 * so without the header's declarations other sources could not link to these tables.
 */
#include "presets/PresetPanelTexts.h"

// The dashes in "Double‑click", "algorithm‑specific", "column‑specific" and "built‑in" are
// non-breaking hyphens (U+2011), so a tooltip never wraps inside those words.

namespace PresetPanelTexts
{
// clang-format off
const LanguageTextTable title = { "PRESETS", "ПРЕСЕТЫ", "プリセット", "PREDEFINIÇÕES", "VOREINSTELLUNGEN", "PREAJUSTES", "PRÉRÉGLAGES" };
// Captions are stored already upper-cased, so an edited word has to be typed in capitals here.
// German "SCHLIESSEN" shows why that matters: its lower-case form has an "ß", which is written
// "SS" in capitals.
const LanguageTextTable close = { "CLOSE", "ЗАКРЫТЬ", "閉じる", "FECHAR", "SCHLIESSEN", "CERRAR", "FERMER" };
// Portuguese and Spanish share "ABRIR", yet both entries must stay, because dropping a duplicate
// would move French from position 6 to position 5.
const LanguageTextTable open = { "OPEN", "ОТКРЫТЬ", "開く", "ABRIR", "ÖFFNEN", "ABRIR", "OUVRIR" };
const LanguageTextTable load = { "LOAD", "ЗАГРУЗИТЬ", "ロード", "CARREGAR", "LADEN", "CARGAR", "CHARGER" };
const LanguageTextTable save = { "SAVE", "СОХРАНИТЬ", "セーブ", "SALVAR", "SPEICHERN", "GUARDAR", "SAUVEGARDER" };
// The widths differ a lot between languages: "RESAVE" has 6 characters, "SALVAR NOVAMENTE" has 16.
// A button that shows this caption needs room for the longest entry, not the English one.
const LanguageTextTable resave = { "RESAVE", "ПЕРЕСОХРАНИТЬ", "再セーブ", "SALVAR NOVAMENTE", "NEU SPEICHERN", "REGUARDAR", "RESAUVEGARDER" };
// "delete" is a reserved word in C++, so this table cannot carry the name of its English caption.
// Its tooltip is deleteTooltip.
const LanguageTextTable remove = { "DELETE", "УДАЛИТЬ", "削除", "EXCLUIR", "LÖSCHEN", "ELIMINAR", "SUPPRIMER" };
const LanguageTextTable filter = { "FILTER", "ФИЛЬТР", "フィルター", "FILTRO", "FILTER", "FILTRO", "FILTRE" };
// This caption and the next two name the choices by preset source; allTooltip, factoryTooltip and
// userTooltip explain them in the same order.
const LanguageTextTable all = { "ALL", "ВСЕ", "すべて", "TODOS", "ALLE", "TODOS", "TOUS" };
const LanguageTextTable factory = { "FACTORY", "ЗАВОДСКИЕ", "ファクトリー", "FÁBRICA", "WERK", "FÁBRICA", "USINE" };
const LanguageTextTable user = { "USER", "ПОЛЬЗОВАТЕЛЬ", "ユーザー", "USUÁRIO", "BENUTZER", "USUARIO", "UTILISATEUR" };
const LanguageTextTable tableHeading = { "ALL PRESETS", "ВСЕ ПРЕСЕТЫ", "全プリセット", "TODOS OS PRESETS", "ALLE PRESETS", "TODOS LOS PRESETS", "TOUS LES PRESETS" };
const LanguageTextTable search = { "SEARCH", "ПОИСК", "検索", "BUSCAR", "SUCHEN", "BUSCAR", "RECHERCHE" };
// Sentence case with three plain dots in each language, unlike the capitals of the captions above.
// It is hint text for an empty field, while searchTooltip gives the longer explanation.
const LanguageTextTable searchPlaceholder = { "Filter presets...", "Фильтровать пресеты...", "プリセットをフィルター...", "Filtrar presets...", "Presets filtern...", "Filtrar presets...", "Filtrer les presets..." };
// The four column titles use normal capitalisation, so they are not interchangeable with the
// upper-case captions.
const LanguageTextTable categoryColumn = { "Category", "Категория", "カテゴリ", "Categoria", "Kategorie", "Categoría", "Catégorie" };
const LanguageTextTable subcategoryColumn = { "Subcategory", "Подкатегория", "サブカテゴリ", "Subcategoria", "Unterkategorie", "Subcategoría", "Sous-catégorie" };
const LanguageTextTable nameColumn = { "Name", "Название", "名前", "Nome", "Name", "Nombre", "Nom" };
// English and French are both "Source"; the equal entries are still two positions of the table.
const LanguageTextTable sourceColumn = { "Source", "Источник", "ソース", "Fonte", "Quelle", "Fuente", "Source" };
// The settings card's title in PresetSettingsComponent.cpp uses the same wording in capitals, in a
// table of its own. A change of wording here has to be made there too, or the gear and the card it
// opens will disagree.
const LanguageTextTable gearTooltip = { "Preset settings", "Настройки пресета", "プリセット設定", "Configurações de predefinição", "Preset-Einstellungen", "Ajustes de preset", "Paramètres de préréglage" };

// The comma after each line matters, because C++ joins neighbouring string literals. Without the
// comma after the Russian line, the Japanese text would be glued to the Russian one at position 1,
// Portuguese would move to position 2, and the last position would have no text. The same holds
// for the tables below.
const LanguageTextTable closeTooltip = {
    "Close the preset panel and return to the main interface.",
    "Закрыть панель пресетов и вернуться к основному интерфейсу.",
    "プリセットパネルを閉じてメイン画面に戻ります。",
    "Fecha o painel de predefinições e volta à interface principal.",
    "Schließt das Preset-Fenster und kehrt zur Hauptansicht zurück.",
    "Cierra el panel de preajustes y vuelve a la interfaz principal.",
    "Ferme le panneau des préréglages et revient à l'interface principale." };
const LanguageTextTable loadTooltip = {
    "Load the selected preset from the current category. Double\u2011click a preset name to load immediately.",
    "Загрузить выбранный пресет текущей категории. Двойной щелчок по имени пресета загружает его сразу.",
    "現在のカテゴリで選択したプリセットを読み込みます。プリセット名をダブルクリックするとすぐに読み込みます。",
    "Carrega a predefinição selecionada da categoria atual. Clique duas vezes num nome para carregar de imediato.",
    "Lädt das gewählte Preset der aktuellen Kategorie. Ein Doppelklick auf einen Namen lädt sofort.",
    "Carga el preajuste seleccionado de la categoría actual. Haz doble clic en un nombre para cargarlo al instante.",
    "Charge le préréglage sélectionné de la catégorie actuelle. Double-cliquez sur un nom pour le charger aussitôt." };
// The brackets list the three sorts of category a user can choose from, and the translations list
// the same three in the same order. A new sort has to be added to the seven texts together.
const LanguageTextTable saveTooltip = {
    "Save the current state as a new preset. Choose category (Full State, algorithm\u2011specific, or column\u2011specific).",
    "Сохранить текущее состояние как новый пресет. Выберите категорию (полное состояние, для алгоритма или для колонки).",
    "現在の状態を新しいプリセットとして保存します。カテゴリ（全体、アルゴリズム別、カラム別）を選んでください。",
    "Guarda o estado atual como nova predefinição. Escolha a categoria (estado completo, por algoritmo ou por coluna).",
    "Speichert den aktuellen Zustand als neues Preset. Kategorie wählen (Gesamtzustand, je Algorithmus oder je Spalte).",
    "Guarda el estado actual como un preajuste nuevo. Elige la categoría (estado completo, por algoritmo o por columna).",
    "Enregistre l'état actuel comme nouveau préréglage. Choisissez la catégorie (état complet, par algorithme ou par colonne)." };
// The second sentence tells the user that Factory presets are read-only. It is only text: nothing
// in this table enforces the rule, so a change of that behaviour needs a change of wording here
// and in deleteTooltip.
const LanguageTextTable resaveTooltip = {
    "Update the selected User preset with current settings. Factory presets cannot be overwritten.",
    "Обновить выбранный пользовательский пресет текущими настройками. Заводские пресеты перезаписать нельзя.",
    "選択したユーザープリセットを現在の設定で更新します。ファクトリープリセットは上書きできません。",
    "Atualiza a predefinição de utilizador selecionada com as definições atuais. As de fábrica não podem ser substituídas.",
    "Aktualisiert das gewählte Benutzer-Preset mit den aktuellen Einstellungen. Werks-Presets lassen sich nicht überschreiben.",
    "Actualiza el preajuste de usuario seleccionado con los ajustes actuales. Los de fábrica no se pueden sobrescribir.",
    "Met à jour le préréglage utilisateur sélectionné avec les réglages actuels. Les préréglages d'usine ne peuvent pas être écrasés." };
// Says "from disk" so that the user knows the file itself goes, not just the row in the list.
const LanguageTextTable deleteTooltip = {
    "Remove the selected User preset from disk. Factory presets cannot be deleted.",
    "Удалить выбранный пользовательский пресет с диска. Заводские пресеты удалить нельзя.",
    "選択したユーザープリセットをディスクから削除します。ファクトリープリセットは削除できません。",
    "Remove do disco a predefinição de utilizador selecionada. As de fábrica não podem ser apagadas.",
    "Entfernt das gewählte Benutzer-Preset von der Festplatte. Werks-Presets lassen sich nicht löschen.",
    "Elimina del disco el preajuste de usuario seleccionado. Los de fábrica no se pueden borrar.",
    "Supprime du disque le préréglage utilisateur sélectionné. Les préréglages d'usine ne peuvent pas être supprimés." };
// This is about categories; the choice between Factory and User presets is described by the three
// tooltips that follow.
const LanguageTextTable filterTooltip = {
    "Open the category filter menu. Choose which preset categories are visible in the preset list.",
    "Открыть меню фильтра категорий. Выберите, какие категории пресетов видны в списке.",
    "カテゴリフィルターのメニューを開きます。一覧に表示するプリセットのカテゴリを選びます。",
    "Abre o menu de filtro de categorias. Escolha que categorias aparecem na lista.",
    "Öffnet das Kategorie-Filtermenü. Wählen Sie, welche Preset-Kategorien in der Liste sichtbar sind.",
    "Abre el menú de filtro de categorías. Elige qué categorías de preajustes se ven en la lista.",
    "Ouvre le menu de filtre des catégories. Choisissez les catégories visibles dans la liste." };
// Names both sources explicitly, so a further source of presets would have to be mentioned here as
// well.
const LanguageTextTable allTooltip = {
    "Show all presets (Factory and User).",
    "Показать все пресеты (заводские и пользовательские).",
    "すべてのプリセット（ファクトリーとユーザー）を表示します。",
    "Mostra todas as predefinições (de fábrica e de utilizador).",
    "Zeigt alle Presets (Werk und Benutzer).",
    "Muestra todos los preajustes (de fábrica y de usuario).",
    "Affiche tous les préréglages (usine et utilisateur)." };
const LanguageTextTable factoryTooltip = {
    "Show only Factory presets (built\u2011in).",
    "Показать только заводские пресеты (встроенные).",
    "ファクトリープリセット（内蔵）のみを表示します。",
    "Mostra só as predefinições de fábrica (incluídas).",
    "Zeigt nur Werks-Presets (mitgeliefert).",
    "Muestra solo los preajustes de fábrica (incluidos).",
    "Affiche uniquement les préréglages d'usine (intégrés)." };
const LanguageTextTable userTooltip = {
    "Show only User presets (saved by the user).",
    "Показать только пользовательские пресеты (сохранённые вами).",
    "ユーザープリセット（ユーザーが保存したもの）のみを表示します。",
    "Mostra só as predefinições de utilizador (guardadas por si).",
    "Zeigt nur Benutzer-Presets (von Ihnen gespeichert).",
    "Muestra solo los preajustes de usuario (guardados por ti).",
    "Affiche uniquement les préréglages utilisateur (enregistrés par vous)." };
// Promises a match on name or category. If the search covers other columns, the seven texts have
// to follow.
const LanguageTextTable searchTooltip = {
    "Search and filter presets by name or category.",
    "Искать и фильтровать пресеты по имени или категории.",
    "名前やカテゴリでプリセットを検索して絞り込みます。",
    "Procura e filtra predefinições por nome ou categoria.",
    "Presets nach Name oder Kategorie suchen und filtern.",
    "Busca y filtra preajustes por nombre o categoría.",
    "Recherche et filtre les préréglages par nom ou catégorie." };
const LanguageTextTable tableHeadingTooltip = {
    "Main preset table of all available presets organized by category. Select to load.",
    "Основная таблица всех доступных пресетов по категориям. Выберите, чтобы загрузить.",
    "利用できるすべてのプリセットをカテゴリ別に並べたメインの表です。選ぶと読み込めます。",
    "Tabela principal de todas as predefinições disponíveis, por categoria. Selecione para carregar.",
    "Haupttabelle aller verfügbaren Presets nach Kategorie. Zum Laden auswählen.",
    "Tabla principal de todos los preajustes disponibles por categoría. Selecciona para cargar.",
    "Tableau principal de tous les préréglages disponibles par catégorie. Sélectionnez pour charger." };
// clang-format on
} // namespace PresetPanelTexts
