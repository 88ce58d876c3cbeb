export { FormField, type FormFieldProps } from './form-field';
export { DateField, MoneyField, NumberField, PhoneField, SelectField, SwitchField, TextAreaField, TextField, Wide, type FieldProps } from './fields';
